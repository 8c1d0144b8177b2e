// Reading the graph shown, from the program's notice of each window it draws (never from the
// pixels or the file): the readout drawn over the screen on a canvas of the page's own (in no
// screenshot), the description a screen reader hears in place of the graph's drawn texts, what
// a move of the window changed, the table of the samples shown, the CSV of the recording, and
// why a file was refused while the missing-file box shows.
import { tell } from "./events.js";
import { overlayToDraw } from "./overlay-canvas.js";
import { announce, setMirrorLines } from "./mirror.js";
import { canAct, program } from "./program.js";
import { say } from "./status.js";

const $ = (id) => document.getElementById(id);
const screen = $("screen");
const overlay = $("readout");
const csvButton = $("download-csv");
const samplesButton = $("samples-button");
const samplesPanel = $("samples");
const samplesTable = $("samples-table");

let shown = null;    // the window's notice, while a graph is shown
let reading = null;  // the readout to draw, or null
let refusal = null;  // why the file the missing-file box names was refused

export const graphShown = () => shown !== null;
export const shownWindow = () => shown;
let windowListener = () => {};
// Who else follows the graph shown (the figure's controls).
export function onGraphWindow(listener) { windowListener = listener; }

const seconds = (time) => (time === "" ? "" : time + " s");
function span(w) {
  return w.fast ? `, ${seconds(w.firstTime)} to ${seconds(w.lastTime)}` : "";
}

// What a reader hears of the graph: a few lines, not its axis labels.
export function describe(w) {
  const name = w.caption ? `${w.file}: ${w.caption}` : w.file;
  if (!w.samples.length) return [`Graph of ${name}`, `No sample of ${w.count} is shown`];
  return [
    `Graph of ${name}`,
    `Samples ${w.first} to ${w.last} of ${w.count}${span(w)}`,
    `Minimum ${w.min} V at sample ${w.minAt}, maximum ${w.max} V at sample ${w.maxAt}, mean ${w.mean} V`,
    `First value ${w.firstValue} V, last value ${w.lastValue} V`,
  ];
}

// What a move of the window changed, in fewer than 200 characters.
export function moveAnnouncement(w) {
  if (!w.samples.length) return `No sample shown of ${w.count}`;
  const parts = [`Samples ${w.first} to ${w.last} of ${w.count}${span(w)}.`,
    `Min ${w.min}, max ${w.max}, mean ${w.mean} V.`, `First ${w.firstValue}, last ${w.lastValue} V.`];
  while (parts.length > 1 && parts.join(" ").length >= 200) parts.pop();
  return parts.join(" ").slice(0, 199);
}

function fillTable(w) {
  const body = samplesTable.tBodies[0];
  samplesTable.caption.textContent = w ? `${w.file}, samples ${w.first} to ${w.last} of ${w.count}` : "";
  body.replaceChildren(...(w ? w.samples : []).map((row) => {
    const tr = document.createElement("tr");
    for (const text of row) {
      const td = document.createElement("td");
      td.textContent = text;
      tr.append(td);
    }
    return tr;
  }));
}

function mirrorLines() {
  const lines = shown ? describe(shown) : null;
  if (refusal) return (lines || []).concat([`Why: ${refusal}`]);
  return lines;
}

// The program drew a window of the graph (PageBridge's PageGraphWindow), or the graph is gone.
export function graphWindow(w) {
  const before = shown;
  shown = w;
  if (w) refusal = null;
  csvButton.disabled = !w || !canAct();
  samplesButton.disabled = !w;
  if (!w) {
    samplesPanel.hidden = true;
    samplesButton.setAttribute("aria-expanded", "false");
  }
  fillTable(w);
  windowListener(Boolean(w));
  setMirrorLines(mirrorLines(), Boolean(w));
  if (w) {
    const sameRecording = before && before.file === w.file;
    announce(sameRecording ? moveAnnouncement(w) : describe(w).join(". "));
  }
  tell("graph-window", { window: w });
}

// The program told why the file of its missing-file box was refused; "" once the box is gone.
export function missingFile(file, cause) {
  refusal = cause ? `${file}: ${cause}` : null;
  if (refusal) say(refusal); else say("");
  setMirrorLines(mirrorLines(), false);
  if (refusal) announce(refusal);
  tell("missing-file", { file, cause });
}

export function drawReadout() {
  const drawing = overlayToDraw(overlay, !!reading);
  if (!drawing) return;
  const { context, sx, sy } = drawing;
  const r = reading;
  context.fillStyle = "rgba(255, 255, 255, 0.8)";
  context.fillRect(Math.round((r.markerX + 0.5) * sx) - 1, r.plotTop * sy, 2, (r.plotBottom - r.plotTop + 1) * sy);
  const size = Math.max(11, Math.round(12 * sy));
  context.font = `${size}px system-ui, sans-serif`;
  const width = Math.max(...r.lines.map((line) => context.measureText(line).width)) + size;
  const height = r.lines.length * size * 1.3 + size * 0.5;
  const right = r.plotRight * sx;
  const x = Math.min(right - width, Math.max(r.plotLeft * sx, r.markerX * sx + size));
  const y = r.plotTop * sy + size * 0.5;
  context.fillStyle = "rgba(20, 24, 32, 0.85)";
  context.fillRect(x, y, width, height);
  context.fillStyle = "#fff";
  r.lines.forEach((line, i) => context.fillText(line, x + size / 2, y + size * 1.2 + i * size * 1.3));
}

// The readout the program's host computed from the notice (PageBridge's PageReadout).
export function readout(r) {
  reading = r;
  drawReadout();
  tell("readout", { readout: r });
}

function downloadCsv() {
  if (!shown || !canAct()) return;
  const csv = program().kovgraphSamplesCsv();
  if (csv === null) {
    say(`No CSV of ${shown.file}: ${program().kovgraphFileProblem}.`, 8000);
    return;
  }
  const name = shown.file.replace(/^.*[\\/]/, "").replace(/\.[^.]*$/, "") + ".csv";
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([csv], { type: "text/csv" }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  say(`Saved ${name}.`, 4000);
  tell("csv", { name });
}

export function setUpReading() {
  csvButton.addEventListener("click", downloadCsv);
  samplesButton.addEventListener("click", () => {
    samplesPanel.hidden = !samplesPanel.hidden;
    samplesButton.setAttribute("aria-expanded", String(!samplesPanel.hidden));
  });
  window.addEventListener("resize", drawReadout);
  if (window.ResizeObserver) new ResizeObserver(drawReadout).observe(screen);
}
