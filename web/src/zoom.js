// Zooming the graph by pointer and touch, as additions: Ctrl+wheel (and a touchpad's pinch,
// which the browser gives as one), a two-finger pinch on a touch screen, and a mouse drag
// across the plot. The program's host sets the graph up afresh at the samples menu's next count,
// or at the one that best holds the stretch dragged; the keys F7, F8, F9 and Backspace go to it
// straight from the screen's keys.
import { overviewHolds } from "./overview.js";
import { picturePoint, takeClicksFirst } from "./pointer.js";
import { graphShown } from "./reading.js";
import { canAct, program } from "./program.js";

const screen = document.getElementById("screen");
const stage = document.getElementById("stage");
const band = document.getElementById("stretch");
const WHEEL_STEP = 100;     // pixels of a Ctrl+wheel's delta that make one count
const PINCH_STEP = 1.5;     // how far the fingers spread (or close) for one count
const DRAG_PIXELS = 3;      // of the picture: less is a click

const active = () => canAct() && graphShown();

let wheelRest = 0;

// Ctrl and the wheel over the graph: away from the user a closer look, as a map zooms.
function zoomByWheel(event) {
  const pixels = event.deltaMode === 0 ? event.deltaY : event.deltaY * WHEEL_STEP / 3;
  if (Math.sign(pixels) !== Math.sign(wheelRest)) wheelRest = 0;
  wheelRest += pixels;
  if (Math.abs(wheelRest) < WHEEL_STEP) return;
  // One count a turn however fast the wheel spins: a count is a whole set-up.
  const steps = wheelRest < 0 ? 1 : -1;
  wheelRest = 0;
  program().kovgraphZoom(steps);
}

let pinchFrom = null;  // the fingers' distance at the last count

const spread = (touches) => Math.hypot(touches[0].clientX - touches[1].clientX,
  touches[0].clientY - touches[1].clientY);

function pinch(event) {
  if (event.touches.length !== 2 || !active()) {
    pinchFrom = null;
    return;
  }
  // Two fingers on the graph are the page's, never the browser's page zoom.
  event.preventDefault();
  const now = spread(event.touches);
  if (pinchFrom === null || pinchFrom === 0) {
    pinchFrom = now;
    return;
  }
  const ratio = now / pinchFrom;
  if (ratio >= PINCH_STEP || ratio <= 1 / PINCH_STEP) {
    program().kovgraphZoom(ratio > 1 ? 1 : -1);
    pinchFrom = now;
  }
}

let dragFrom = null;     // { x, y } of the picture where a mouse drag began
let dragTo = null;
let clickTaken = false;  // the drag's release zoomed: its click is no click

function showBand() {
  if (!dragFrom || !dragTo || Math.abs(dragTo.x - dragFrom.x) < DRAG_PIXELS) {
    band.hidden = true;
    return;
  }
  const box = screen.getBoundingClientRect();
  const around = stage.getBoundingClientRect();
  const scale = box.width / 640;
  band.style.left = `${box.left - around.left + Math.min(dragFrom.x, dragTo.x) * scale}px`;
  band.style.width = `${(Math.abs(dragTo.x - dragFrom.x) + 1) * scale}px`;
  band.style.top = `${box.top - around.top}px`;
  band.style.height = `${box.height}px`;
  band.hidden = false;
}

function endDrag(event) {
  const from = dragFrom;
  dragFrom = null;
  dragTo = null;
  band.hidden = true;
  if (!from || !event || !active()) return;
  const to = picturePoint(event);
  if (!to || Math.abs(to.x - from.x) < DRAG_PIXELS) return;
  clickTaken = program().kovgraphZoomStretch(from.x, from.y, to.x, to.y);
}

export function setUpZoom() {
  screen.addEventListener("touchstart", pinch, { passive: false });
  screen.addEventListener("touchmove", pinch, { passive: false });
  screen.addEventListener("touchend", () => { pinchFrom = null; });
  screen.addEventListener("touchcancel", () => { pinchFrom = null; });
  screen.addEventListener("pointerdown", (event) => {
    clickTaken = false;
    if (event.pointerType !== "mouse" || event.button !== 0 || !active()) return;
    dragFrom = picturePoint(event);
    // A press on the overview is a click on it, never the start of a stretch.
    if (overviewHolds(dragFrom)) dragFrom = null;
    if (dragFrom) screen.setPointerCapture(event.pointerId);
  });
  screen.addEventListener("pointermove", (event) => {
    if (!dragFrom) return;
    dragTo = picturePoint(event) || dragTo;
    showBand();
  });
  screen.addEventListener("pointerup", (event) => { if (dragFrom) endDrag(event); });
  screen.addEventListener("pointercancel", () => endDrag(null));
  // Before the screen's own wheel, which moves the graph, and the browser's page zoom.
  stage.addEventListener("wheel", (event) => {
    if (!event.ctrlKey || event.target !== screen || !active()) return;
    event.preventDefault();
    event.stopPropagation();
    zoomByWheel(event);
  }, { capture: true, passive: false });
  // A drag that zoomed is no click where it ended.
  takeClicksFirst(() => {
    const taken = clickTaken;
    clickTaken = false;
    return taken;
  });
}
