// Where recordings come from: the toolbar's file input, files dropped on the page, and files the
// system hands the installed page ("Open with kovgraph"), kept until the program runs.
import { addRecordings } from "./folder.js";
import { canAct } from "./program.js";

const stage = document.getElementById("stage");
const screen = document.getElementById("screen");
const openButton = document.getElementById("open-button");
const openInput = document.getElementById("open");
let launchedFiles = [];

// Opens what the system handed the page before the program ran.
export function takeLaunchedFiles() {
  if (!canAct() || launchedFiles.length === 0) return;
  const files = launchedFiles;
  launchedFiles = [];
  addRecordings(files, true);
}

export function setUpFiles() {
  if ("launchQueue" in window) {
    window.launchQueue.setConsumer(async (parameters) => {
      const files = await Promise.all((parameters.files || []).map((handle) => handle.getFile()));
      launchedFiles.push(...files);
      takeLaunchedFiles();
    });
  }
  openButton.addEventListener("click", () => openInput.click());
  openInput.addEventListener("change", () => {
    addRecordings(Array.from(openInput.files), true).finally(() => { openInput.value = ""; });
    screen.focus();
  });
  // The chooser closed without files: the keys are the screen's again.
  openInput.addEventListener("cancel", () => screen.focus());

  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    stage.classList.add("dropping");
  });
  document.addEventListener("dragleave", (event) => {
    if (event.relatedTarget === null) stage.classList.remove("dropping");
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    stage.classList.remove("dropping");
    if (event.dataTransfer.files.length && canAct()) addRecordings(Array.from(event.dataTransfer.files), true);
    screen.focus();
  });
}
