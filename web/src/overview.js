// The whole recording at a glance, over the graph: a band the program's host works out from the
// program's notice of every sample (each column the lowest and highest of its stretch, the
// window shown marked, the ends labelled), drawn here on a canvas of the page's own, so that no
// screenshot or download holds it. The Overview button or F3 shows and hides it, Esc or leaving
// the graph hides it, and a click or a tap on it moves the graph there by the graph's own keys.
import { tell } from "./events.js";
import { overlayToDraw } from "./overlay-canvas.js";
import { takeClicksFirst } from "./pointer.js";
import { canAct, program } from "./program.js";

const $ = (id) => document.getElementById(id);
const canvas = $("overview");
const button = $("overview-button");
const TRACE = "#ffff55";  // the program's trace colour
const MARK = "#55ffff";

let model = null;  // what the program's host said to draw, while it is shown

// Whether pixel `at` of the picture lies on the band shown.
export function overviewHolds(at) {
  if (!model || !at) return false;
  const [left, top, right, bottom] = model.band;
  return at.x >= left && at.x <= right && at.y >= top && at.y <= bottom;
}

export function drawOverview() {
  const drawing = overlayToDraw(canvas, !!model);
  if (!drawing) return;
  const { context, sx, sy } = drawing;
  const [left, top, right, bottom] = model.band;
  context.fillStyle = "rgba(12, 16, 40, 0.9)";
  context.fillRect(left * sx, top * sy, (right - left + 1) * sx, (bottom - top + 1) * sy);
  // Rows of the band: the labels, the trace, the mark's strip.
  const [labelsTop, traceTop, traceBottom, markTop, markBottom] = model.rows;
  const size = Math.max(10, Math.round(11 * sy));
  const span = model.highest - model.lowest;
  const rowOf = (volts) => (span > 0
    ? traceBottom - ((volts - model.lowest) / span) * (traceBottom - traceTop)
    : (traceTop + traceBottom) / 2);
  if (model.mark) {
    const [first, last] = model.mark;
    context.fillStyle = "rgba(85, 255, 255, 0.18)";
    context.fillRect((left + first) * sx, top * sy, (last - first + 1) * sx, (bottom - top + 1) * sy);
    context.fillStyle = MARK;
    context.fillRect((left + first) * sx, markTop * sy, (last - first + 1) * sx, (markBottom - markTop + 1) * sy);
  }
  context.fillStyle = TRACE;
  model.columns.forEach(([low, high], i) => {
    const y = rowOf(high);
    context.fillRect((left + i) * sx, y * sy, sx, Math.max(sy, (rowOf(low) - y + 1) * sy));
  });
  context.font = `${size}px system-ui, sans-serif`;
  context.fillStyle = "#fff";
  context.textBaseline = "top";
  context.textAlign = "left";
  context.fillText(model.labels[0], (left + 3) * sx, labelsTop * sy);
  context.textAlign = "right";
  context.fillText(model.labels[1], (right - 3) * sx, labelsTop * sy);
}

// The program's host: the overview to draw, or null once it is hidden.
export function showOverview(shown) {
  model = shown;
  button.setAttribute("aria-pressed", String(Boolean(model)));
  drawOverview();
  tell("overview", { overview: model });
}

// Who follows the graph shown: the button works only over one.
export function overviewAvailable(on) {
  button.disabled = !on;
}

export function setUpOverview() {
  overviewAvailable(false);
  button.addEventListener("click", () => { if (canAct()) program().kovgraphToggleOverview(); });
  // Before the keys of what lies under the band.
  takeClicksFirst((at) => {
    if (!canAct() || !overviewHolds(at)) return false;
    program().kovgraphOverviewClick(at.x, at.y);
    return true;
  });
  window.addEventListener("resize", drawOverview);
}
