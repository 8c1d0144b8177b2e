// The pointer and touch on the screen, as additions: the program never reads a pointer, so a
// click or a tap is the keys a user would press there (the program's host works them out from
// what the program said is where), the wheel or a quick swipe on the graph moves it as Right
// and Left do, and pointing, a tap or a drag on the graph reads the sample there.
import { graphShown } from "./reading.js";
import { canAct, program } from "./program.js";

const screen = document.getElementById("screen");
const keybarButton = document.getElementById("keybar-button");
const PICTURE = { graph: [640, 480], text: [720, 400] };
const WHEEL_NOTCH = 100;  // pixels of a wheel's delta that make one division
const SWIPE_MS = 300;     // a swipe is quick; a slower drag reads values

// Pixel (x, y) of the program's picture under a point of the page, or null off the picture.
export function picturePoint(event) {
  const box = screen.getBoundingClientRect();
  const [width, height] = graphShown() ? PICTURE.graph : PICTURE.text;
  const x = Math.floor(((event.clientX - box.left) / box.width) * width);
  const y = Math.floor(((event.clientY - box.top) / box.height) * height);
  return x >= 0 && y >= 0 && x < width && y < height ? { x, y } : null;
}

function pointAt(event) {
  if (!canAct() || !graphShown()) return;
  const at = picturePoint(event);
  if (at) program().kovgraphPointer(at.x, at.y);
  else program().kovgraphPointer(-1, 0);
}

let wheelRest = 0;
let touchStart = null;  // { x, y, time, width } of a finger on the screen
let tap = null;         // { at } the picture's pixel (or null) a finger came down on, for its click
const fingers = new Set();  // the touches on the screen: two are a pinch, neither a swipe nor a tap
const clickTakers = [];     // who takes a click or a tap before it presses keys (the overview, a drag)

// `take(at)`, given the picture's pixel of a click or a tap (or null), says whether it took it.
export function takeClicksFirst(take) { clickTakers.push(take); }

function swiped(event) {
  const start = touchStart;
  touchStart = null;
  if (!start || !graphShown() || event.timeStamp - start.time > SWIPE_MS) return false;
  const dx = event.clientX - start.x;
  const dy = event.clientY - start.y;
  // Measured against the screen as the finger found it: the first touch brings up the key bar,
  // which shrinks the screen meanwhile.
  if (Math.abs(dx) < start.width / 8 || Math.abs(dx) < 2 * Math.abs(dy)) return false;
  // A finger moved to the left brings what lies to the right, as a page scrolls.
  const divisions = Math.max(1, Math.round((Math.abs(dx) / start.width) * 10));
  program().kovgraphWheel(dx < 0 ? divisions : -divisions, false);
  return true;
}

export function setUpPointer() {
  screen.addEventListener("pointermove", (event) => {
    if (event.pointerType !== "touch" || touchStart) pointAt(event);
  });
  screen.addEventListener("pointerleave", (event) => {
    if (event.pointerType !== "touch" && canAct() && graphShown()) program().kovgraphPointer(-1, 0);
  });
  // Taken before anything else sees the finger: a page's first touch brings up the key bar,
  // which shrinks the screen under it. A tap acts, and a swipe is measured, on the screen as the
  // finger found it.
  window.addEventListener("pointerdown", (event) => {
    tap = null;
    if (event.pointerType !== "touch" || event.target !== screen) return;
    fingers.add(event.pointerId);
    if (fingers.size > 1) {
      touchStart = null;
      return;
    }
    touchStart = { x: event.clientX, y: event.clientY, time: event.timeStamp,
      width: screen.getBoundingClientRect().width };
    tap = { at: picturePoint(event) };
  }, true);
  screen.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "touch" && fingers.size <= 1) pointAt(event);
  });
  screen.addEventListener("pointerup", (event) => {
    fingers.delete(event.pointerId);
    if (event.pointerType === "touch" && swiped(event)) {
      tap = null;
      event.preventDefault();
    }
  });
  screen.addEventListener("pointercancel", (event) => {
    fingers.delete(event.pointerId);
    touchStart = null;
    tap = null;
  });
  // A tap's click lands beside the screen when that key bar moved it: the tap was meant for the
  // screen, not for whatever came under the finger.
  window.addEventListener("click", (event) => {
    const tapped = tap;
    tap = null;
    if (!tapped && event.target !== screen) return;
    if (event.target !== screen) {
      event.stopPropagation();
      event.preventDefault();
    }
    const at = tapped ? tapped.at : picturePoint(event);
    if (clickTakers.some((take) => take(at))) return;
    if (canAct() && at) program().kovgraphClick(at.x, at.y);
  }, true);
  screen.addEventListener("wheel", (event) => {
    if (!canAct() || !graphShown()) return;
    event.preventDefault();
    const pixels = event.deltaMode === 0 ? event.deltaY : event.deltaY * WHEEL_NOTCH / 3;
    wheelRest += pixels;
    const notches = Math.trunc(wheelRest / WHEEL_NOTCH);
    if (notches === 0) return;
    wheelRest -= notches * WHEEL_NOTCH;
    program().kovgraphWheel(notches, event.shiftKey);
  }, { passive: false });
  // The key bar for a mouse or a touchpad too.
  keybarButton.addEventListener("click", () => {
    const on = !document.body.classList.contains("keybar");
    document.body.classList.toggle("keybar", on);
    keybarButton.setAttribute("aria-pressed", String(on));
    window.dispatchEvent(new window.Event("resize"));
  });
}
