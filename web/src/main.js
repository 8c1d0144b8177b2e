// The page around the program: it shows the program's pictures, fills the program's folder with
// the recordings the user gives it, carries out what the program asks of the page (bell,
// screenshot, full screen), keeps a text mirror of the screen for screen readers, and gives
// touch screens the keys they lack. Nothing is sent anywhere. This module only wires the others.
import { beep, listenForTheFirstTouch } from "./bell.js";
import { tell } from "./events.js";
import { setUpFiles, takeLaunchedFiles } from "./files.js";
import { fillFolder, folderNames, learnWhetherKeptForGood, openRecording, placeKept, whenChanged } from "./folder.js";
import { listFolder } from "./folder-list.js";
import { downloadProgram, loadProgram } from "./loading.js";
import { announce, mirrorScreen } from "./mirror.js";
import { keepForOffline } from "./offline.js";
import { drawnAfresh, followTheStage, show } from "./picture.js";
import { drawOverview, overviewAvailable, setUpOverview, showOverview } from "./overview.js";
import { setUpPointer } from "./pointer.js";
import { run } from "./program.js";
import { drawReadout, graphWindow, missingFile, onGraphWindow, readout, setUpReading } from "./reading.js";
import { figureAvailable, setUpFigure } from "./figure.js";
import { saveShot } from "./shots.js";
import { explain, explained, say } from "./status.js";
import { keptAtStart } from "./store.js";
import { enableControls, focusToolbar, setUpToolbar, toggleFullScreen } from "./toolbar.js";
import { setLineEntry, setUpTouch } from "./touch.js";
import { setUpZoom } from "./zoom.js";

const $ = (id) => document.getElementById(id);
const screen = $("screen");

function ended(status, message) {
  run.ended = { status, message };
  document.body.classList.add("ended");
  $("ended-text").textContent = message;
  $("ended").hidden = false;
  enableControls(false);
  for (const b of document.querySelectorAll("#keybar button, #folder button")) b.disabled = true;
  $("typing").disabled = true;
  announce(message);
  tell("ended", run.ended);
  $("restart").focus();
}

// The kept recordings wait for another tab that holds the browser's storage; they join the
// folder once it lets go.
let waitingForStore = false;
let keptRecordings = [];  // until the program's folder is there
let folderReady = false;
const STORE_HELD = "Your kept recordings wait for another kovgraph tab to close.";
function takeLateRecordings(found) {
  waitingForStore = false;
  if (!folderReady) {
    keptRecordings = found || [];
    return;
  }
  placeKept(found || []);
  say(found && found.length ? "Your kept recordings are back." : "", 6000);
}

// What the program asks of the page (host/web/PageBridge.h).
const calls = {
  show(...picture) {
    // The screen follows the stage from its first picture on: before it there is nothing to
    // fit, and each resize or first observation would draw the empty canvas at the stage's size,
    // as much work as the program's own start.
    if (!run.started) followTheStage();
    show(...picture);
    drawReadout();
    drawOverview();
    tell("picture", { drawnAfresh });
    if (run.started) return;
    run.started = true;
    say(waitingForStore ? STORE_HELD : "");
    enableControls(true);
    listFolder();
    takeLaunchedFiles();
    // Once the program sleeps: a call made while it runs would wake no one.
    setTimeout(openAsked, 0);
    keepForOffline();
  },
  screenText(mode, texts, attributes, lineEntry, file) {
    mirrorScreen(mode, texts, attributes, lineEntry, file);
    setLineEntry(lineEntry);
  },
  graphWindow,
  readout,
  overview: showOverview,
  // The menu waiting for a key, its entries' cells: the program's host turns clicks into keys.
  menu(shown) { tell("menu", { menu: shown }); },
  missingFile,
  saveShot,
  beep,
  // What the page's own keys could not do (a zoom without a value to centre on).
  say(text) { say(text, 6000); },
  toggleFullScreen,
  focusToolbar,
  ended,
};

// The installed app's shortcuts open a recording of the folder: ./?open=NAME.
function openAsked() {
  const name = new URLSearchParams(window.location.search).get("open");
  if (name && folderNames().includes(name)) openRecording(name);
}

function failedToStart(what) {
  if (run.started || explained()) return;
  if (/WebAssembly|CompileError|wasm/i.test(what)) {
    explain([`kovgraph could not start: ${what}.`,
      "This browser does not let this page run WebAssembly, which kovgraph is made of: a policy, an " +
      "extension or a security setting turned it off. Allow WebAssembly for this site (or ask whoever " +
      "manages the browser to), then load the page again."]);
    return;
  }
  explain([`kovgraph could not start: ${what}.`, "Reload the page to try again."]);
}

function start() {
  if (window.location.protocol === "file:") {
    explain([
      "kovgraph has to be served by a web server: a browser does not let a page opened as a file load its program.",
      ["In the page's folder run ", { code: "python3 -m http.server --bind 127.0.0.1 8000" }, " and open ",
        { code: "http://127.0.0.1:8000/" }, "."],
    ]);
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    explain(["This browser cannot run WebAssembly, which kovgraph is made of. " +
      "A current Chrome, Edge, Firefox or Safari runs it, unless WebAssembly was turned off."]);
    return;
  }
  window.addEventListener("error", (event) => failedToStart(event.message || "a script failed"));
  window.addEventListener("unhandledrejection", (event) => failedToStart(String(event.reason)));
  downloadProgram();
  // The user's recordings from the browser's storage, asked for at once: the storage opens while
  // the program downloads, and the program starts once both are there.
  const keptRead = keptAtStart(takeLateRecordings).then((found) => {
    if (found === null) waitingForStore = true;
    keptRecordings = found || [];
  }).catch((failure) => say("The browser's storage cannot be read: " + failure, 8000));
  const Module = {
    kovgraphPage: calls,
    preRun: [() => {
      Module.addRunDependency("kovgraph-kept-recordings");
      keptRead.finally(() => Module.removeRunDependency("kovgraph-kept-recordings"));
    }],
    instantiateWasm: (imports, instantiated) => loadProgram(imports, instantiated, failedToStart),
    onRuntimeInitialized() {
      fillFolder(keptRecordings);
      keptRecordings = [];
      folderReady = true;
      learnWhetherKeptForGood();
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(reason) {
      if (run.started) ended(1, "kovgraph stopped: " + reason + ".");
      else failedToStart(String(reason));
    },
  };
  window.Module = Module;
  const programScript = document.createElement("script");
  programScript.src = "kovgraph.js";
  programScript.addEventListener("error", () => failedToStart("its file kovgraph.js could not be loaded"));
  document.body.appendChild(programScript);
}

// The program's files are asked for first: the set-up below (its first layout above all) then
// overlaps their download and compilation.
start();
whenChanged(listFolder);
setUpToolbar();
setUpTouch();
setUpFiles();
setUpReading();
setUpFigure();
onGraphWindow((on) => {
  figureAvailable(on);
  overviewAvailable(on);
});
setUpPointer();
setUpZoom();
setUpOverview();
listenForTheFirstTouch();
screen.focus();
