// The screen as text, for screen readers: its rows (or the graph's texts) under the heading
// "Screen text", a polite live region that tells what changed, and the screen's label.
import { tell } from "./events.js";
import { machine } from "./program.js";

const screen = document.getElementById("screen");
const mirror = document.getElementById("mirror");
const announcer = document.getElementById("announce");
let lastTold = null;  // the screen as the live region last told it, to tell what changed
let latest = null;    // the screen as last mirrored
let telling = null;   // the timer that tells the latest change once a burst is over
// A burst of changes (a one-step opening goes through five screens in 30 ms) is one change.
const SETTLED_MS = 120;
// Lines told in place of the graph's drawn texts, or after a screen's rows (reading.js), and
// whether that module announces the graph's changes itself.
let ownLines = null;
let graphTold = false;

// Box and block characters are the screen's frames: a reader hears the words without them.
function spoken(text) {
  return text.replace(/[\u2500-\u259f\u25a0-\u25ff\u2190-\u21ff\u263a-\u266b]/g, " ").replace(/\s+/g, " ").trim();
}

function wholeScreen(rows) {
  return rows.map(spoken).filter(Boolean).join("\n");
}

// The rows of the text screen whose cells or text differ between `before` and `now`.
function changedRowsOf(before, now, columns) {
  const changed = [];
  for (let row = 0; row < now.rows.length; ++row) {
    const attributesChanged = now.attributes.subarray(row * columns, row * columns + columns)
      .some((a, column) => a !== before.attributes[row * columns + column]);
    if (attributesChanged || now.rows[row] !== before.rows[row]) changed.push(row);
  }
  return changed;
}

// What a reader is told of a change: a new screen whole; within one screen, the entry that is
// now marked (its cells took the attribute rarest in the changed rows) and any row whose
// text changed, such as the help line. Typing in a line entry is echoed by the reader itself.
function changeToAnnounce(before, now) {
  const { columns, textMode } = machine();
  const sameRows = before && before.mode === now.mode && before.rows.join("\n") === now.rows.join("\n");
  if (sameRows && now.mode !== textMode) return "";
  if (!before || before.mode !== now.mode || now.mode !== textMode) return wholeScreen(now.rows);
  const changedRows = changedRowsOf(before, now, columns);
  if (changedRows.length === 0) return "";
  if (changedRows.length > 6) return wholeScreen(now.rows);
  const textRows = changedRows.filter((row) => now.rows[row] !== before.rows[row]);
  if (now.lineEntry && changedRows.length === 1 && textRows.length === 1) return "";
  const count = new Map();
  for (const row of changedRows) {
    for (const a of now.attributes.subarray(row * columns, row * columns + columns)) count.set(a, (count.get(a) || 0) + 1);
  }
  const runs = [];
  for (const row of changedRows) {
    const chars = Array.from(now.rows[row]);
    let run = null;
    for (let column = 0; column < columns; ++column) {
      const a = now.attributes[row * columns + column];
      if (a !== before.attributes[row * columns + column] && (!run || run.attribute === a)) {
        if (!run) runs.push(run = { row, attribute: a, text: "" });
        run.text += chars[column] || " ";
      } else {
        run = null;
      }
    }
  }
  let marked = [];
  if (runs.length) {
    const rarest = Math.min(...runs.map((r) => count.get(r.attribute)));
    marked = runs.filter((r) => count.get(r.attribute) === rarest);
  }
  const parts = marked.map((r) => spoken(r.text));
  for (const row of textRows) {
    if (!marked.some((r) => r.row === row)) parts.push(spoken(now.rows[row]));
  }
  return parts.filter(Boolean).join(". ");
}

export function announce(text) {
  if (!text) return;
  // A polite region speaks a change of its text; the same words twice need it emptied first.
  announcer.textContent = "";
  setTimeout(() => {
    announcer.textContent = text;
    tell("announce", { text });
  }, 50);
}

function tellSettledChange() {
  telling = null;
  if (!(graphTold && latest.mode === machine().graphicsMode)) announce(changeToAnnounce(lastTold, latest));
  lastTold = latest;
}

function fillMirror(rows, mode) {
  let lines = rows.map(spoken).filter(Boolean);
  if (ownLines) lines = mode === machine().graphicsMode && graphTold ? ownLines : lines.concat(ownLines);
  mirror.replaceChildren(...lines.map((text) => {
    const line = document.createElement("div");
    line.textContent = text;
    return line;
  }));
}

export function setMirrorLines(lines, graph) {
  ownLines = lines;
  graphTold = graph;
  if (latest) fillMirror(latest.rows, latest.mode);
}

// Mirrors what the program says the screen shows (PageBridge's PageScreenText): `texts` one a
// line, `attributes` the text screen's cells, `file` the recording whose graph is shown.
export function mirrorScreen(mode, texts, attributes, lineEntry, file) {
  const rows = texts.split("\n");
  rows.pop();  // each text ends with a line feed
  // The words of each row, without the frames and shadows a reader would spell out.
  fillMirror(rows, mode);
  latest = { mode, rows, attributes, lineEntry };
  // Told once the burst is over, at most SETTLED_MS after its first change.
  if (telling === null) telling = setTimeout(tellSettledChange, SETTLED_MS);
  const first = rows.map(spoken).find(Boolean) || "";
  screen.setAttribute("aria-label", mode === machine().graphicsMode
    ? "kovgraph graph" + (file ? " of " + file : "") + ": " + first
    : "kovgraph text screen: " + first);
  document.title = file ? file + " - kovgraph" : "kovgraph";
}
