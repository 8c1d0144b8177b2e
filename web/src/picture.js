// The program's pictures, sharply scaled to the largest 4:3 area that fits the stage: each
// device pixel of the visible canvas is the average of the picture over the area it covers, so
// the program's pixels stay sharp and of one size at any scale, blended only where a device
// pixel straddles two of them. The program works them out (Module.kovgraphShrunk) in whole
// numbers rather than leaving them to the browser's filter, whose sums a clip or a part of the
// source changes in the last bit: a redraw of only the changed area must give exactly what a
// whole redraw gives.
import { program } from "./program.js";

const stage = document.getElementById("stage");
const screen = document.getElementById("screen");
// Opaque and desynchronized: a change as small as a cursor's blink then reaches the screen
// without the page's whole frame pipeline, which costs the browser more than the drawing.
const screenContext = screen.getContext("2d", { alpha: false, desynchronized: true });

// The size of the program's picture, as it last told it.
const picture = { width: 0, height: 0 };
// The device pixel ratio the canvas was last fitted at.
let fittedRatio = 0;

// Sizes the visible canvas to the stage, in device pixels so that the browser never resamples
// it. Whether its size or the device pixel ratio changed.
function layout() {
  const ratio = window.devicePixelRatio || 1;
  const space = stage.getBoundingClientRect();
  const unit = Math.max(1, Math.floor(Math.min((space.width * ratio) / 4, (space.height * ratio) / 3)));
  const width = unit * 4;
  const height = unit * 3;
  screen.style.width = width / ratio + "px";
  screen.style.height = height / ratio + "px";
  let changed = ratio !== fittedRatio;
  fittedRatio = ratio;
  if (screen.width !== width || screen.height !== height) {
    screen.width = width;
    screen.height = height;
    changed = true;
  }
  return changed;
}

// The canvas pixels from (left, top) to (right, bottom) of the picture shrunk to `canvas`'s size,
// drawn onto it.
function drawShrunk(canvas, context, left, top, right, bottom) {
  const image = program().kovgraphShrunk(left, top, right, bottom, canvas.width, canvas.height);
  if (image) context.putImageData(image, left, top);
}

const wholePicture = () => ({ x: 0, y: 0, width: picture.width, height: picture.height });

// Draws the part of the picture at `area` ({ x, y, width, height }) onto the visible canvas: only
// the screen pixels that cover some of the area change, and each is computed as a whole redraw
// computes it.
function draw(area) {
  if (picture.width === 0) return;
  const left = Math.floor((area.x * screen.width) / picture.width);
  const top = Math.floor((area.y * screen.height) / picture.height);
  const right = Math.ceil(((area.x + area.width) * screen.width) / picture.width);
  const bottom = Math.ceil(((area.y + area.height) * screen.height) / picture.height);
  if (right > left && bottom > top) drawShrunk(screen, screenContext, left, top, right, bottom);
}

// The stage may have changed size: the screen follows it, drawn afresh only when its canvas's
// size or the device pixel ratio really changed (an observer also tells of sizes it first sees).
export function refit() {
  if (picture.width !== 0 && layout()) draw(wholePicture());
}

// The `width` by `height` pixels at (x, y) of the program's picture, which is `pictureWidth` by
// `pictureHeight`, changed: shows what changed, or all of it when the picture's size or the
// layout changed.
export function show(x, y, width, height, pictureWidth, pictureHeight) {
  let whole = false;
  if (picture.width !== pictureWidth || picture.height !== pictureHeight) {
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    whole = true;
  }
  if (layout()) whole = true;
  draw(whole ? wholePicture() : { x, y, width, height });
}

// A new canvas of the visible canvas's size holding the whole picture shrunk afresh, as a full
// redraw would show it.
export function drawnAfresh() {
  const fresh = document.createElement("canvas");
  fresh.width = screen.width;
  fresh.height = screen.height;
  if (picture.width !== 0) {
    drawShrunk(fresh, fresh.getContext("2d", { alpha: false }), 0, 0, fresh.width, fresh.height);
  }
  return fresh;
}

// The stage changes size with the page around it (the end's banner, the key bar, a narrow
// page's list, full screen): the screen follows.
export function followTheStage() {
  // What a narrow page's stage leaves room for, as CSS reads it.
  const header = document.querySelector("header");
  const keybar = document.getElementById("keybar");
  const root = document.documentElement.style;
  const measure = () => {
    root.setProperty("--above-stage", stage.getBoundingClientRect().top + window.scrollY + "px");
    root.setProperty("--below-stage", keybar.offsetHeight + "px");
  };
  measure();
  window.addEventListener("resize", measure);
  if (window.ResizeObserver) {
    const observer = new ResizeObserver(measure);
    for (const above of [header, document.getElementById("ended"), document.getElementById("problem"), keybar]) {
      observer.observe(above);
    }
  }
  window.addEventListener("resize", refit);
  if (window.ResizeObserver) new ResizeObserver(refit).observe(stage);
  // A move to a screen of another pixel ratio changes no size the resize event tells of.
  (function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { refit(); watchRatio(); }, { once: true });
  })();
}
