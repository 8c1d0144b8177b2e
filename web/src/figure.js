// Figures for reports: "Download figure" gives the SVG of the recording shown (the window shown
// or the whole recording), made by the program as kovgraph-replay --figure makes it, and "Print"
// prints that figure alone: the print style sheet leaves out the screen and the toolbar.
import { canAct, program } from "./program.js";
import { shownWindow } from "./reading.js";
import { say } from "./status.js";
import { tell } from "./events.js";

const $ = (id) => document.getElementById(id);
const downloadButton = $("download-figure");
const printButton = $("print-figure");
const range = $("figure-range");
const printed = $("printed-figure");

// The figure's SVG and its file name, or null (said in the status line).
function figure() {
  const w = shownWindow();
  if (!w || !canAct()) return null;
  const whole = range.value === "whole";
  const svg = whole ? program().kovgraphFigureSvg(0, 0) : program().kovgraphFigureSvg(w.first, w.last);
  if (svg === null) {
    say(`No figure of ${w.file}: ${program().kovgraphFileProblem}.`, 8000);
    return null;
  }
  const stem = w.file.replace(/^.*[\\/]/, "").replace(/\.[^.]*$/, "");
  return { svg, name: whole ? `${stem}.svg` : `${stem}-${w.first}-${w.last}.svg` };
}

const svgUrl = (svg) => URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));

function download() {
  const made = figure();
  if (!made) return;
  const link = document.createElement("a");
  link.href = svgUrl(made.svg);
  link.download = made.name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  say(`Saved ${made.name}.`, 4000);
  tell("figure", { name: made.name });
}

function print() {
  const made = figure();
  if (!made) return;
  const picture = document.createElement("img");
  picture.alt = `Figure of ${shownWindow().file}`;
  picture.src = svgUrl(made.svg);
  printed.replaceChildren(picture);
  picture.addEventListener("load", () => {
    tell("print", { name: made.name });
    window.print();
  }, { once: true });
}

// The figure's controls work while a graph is shown.
export function figureAvailable(on) {
  downloadButton.disabled = !on;
  printButton.disabled = !on;
  range.disabled = !on;
}

export function setUpFigure() {
  figureAvailable(false);
  downloadButton.addEventListener("click", download);
  printButton.addEventListener("click", print);
  window.addEventListener("afterprint", () => {
    for (const img of printed.querySelectorAll("img")) URL.revokeObjectURL(img.src);
    printed.replaceChildren();
  });
}
