// The program's pictures, sharply scaled to the largest 4:3 area that fits the stage: the
// picture at its own size; a whole-number magnification of it without smoothing; and the
// visible canvas, at the device pixels of its area, shrunk smoothly from the magnified one, so
// that every pixel of the program stays sharp and of one size.
const stage = document.getElementById("stage");
const screen = document.getElementById("screen");
const picture = document.createElement("canvas");
const magnified = document.createElement("canvas");
const pictureContext = picture.getContext("2d");
const magnifiedContext = magnified.getContext("2d");
// Opaque and desynchronized: a change as small as a cursor's blink then reaches the screen
// without the page's whole frame pipeline, which costs the browser more than the drawing.
const screenContext = screen.getContext("2d", { alpha: false, desynchronized: true });

// Both screens fill the same 4:3 area, as in the window, counted in device pixels so that the
// canvas is never resampled by the browser. Whether any canvas changed size.
let magnifiedFor = "";
function layout() {
  if (picture.width === 0) return false;
  const ratio = window.devicePixelRatio || 1;
  const space = stage.getBoundingClientRect();
  const unit = Math.max(1, Math.floor(Math.min((space.width * ratio) / 4, (space.height * ratio) / 3)));
  const width = unit * 4;
  const height = unit * 3;
  screen.style.width = width / ratio + "px";
  screen.style.height = height / ratio + "px";
  const across = Math.max(1, Math.ceil(width / picture.width));
  const down = Math.max(1, Math.ceil(height / picture.height));
  const key = [picture.width, picture.height, across, down].join();
  let changed = false;
  if (magnifiedFor !== key) {
    magnified.width = picture.width * across;
    magnified.height = picture.height * down;
    magnifiedFor = key;
    changed = true;
  }
  if (screen.width !== width || screen.height !== height) {
    screen.width = width;
    screen.height = height;
    changed = true;
  }
  return changed;
}

// Draws the magnified picture shrunk to the visible canvas's size onto `context`, clipped to
// the rectangle from (left, top) to (right, bottom).
function shrink(context, left, top, right, bottom) {
  context.save();
  context.beginPath();
  context.rect(left, top, right - left, bottom - top);
  context.clip();
  context.imageSmoothingEnabled = screen.width !== magnified.width || screen.height !== magnified.height;
  context.imageSmoothingQuality = "low";
  // Only the magnified pixels the area is blended from, with a margin, under the same scale.
  const mx = magnified.width / screen.width;
  const my = magnified.height / screen.height;
  const fromLeft = Math.max(0, Math.floor(left * mx) - 2);
  const fromTop = Math.max(0, Math.floor(top * my) - 2);
  const fromRight = Math.min(magnified.width, Math.ceil(right * mx) + 2);
  const fromBottom = Math.min(magnified.height, Math.ceil(bottom * my) + 2);
  context.drawImage(magnified, fromLeft, fromTop, fromRight - fromLeft, fromBottom - fromTop,
    fromLeft / mx, fromTop / my, (fromRight - fromLeft) / mx, (fromBottom - fromTop) / my);
  context.restore();
}

// Draws the part of the picture at `area` ({ x, y, width, height }), or all of it, onto the
// visible canvas; all of it whenever the layout changed.
export function present(area) {
  if (layout() || !area) area = { x: 0, y: 0, width: picture.width, height: picture.height };
  if (picture.width === 0) return;
  const across = magnified.width / picture.width;
  const down = magnified.height / picture.height;
  magnifiedContext.imageSmoothingEnabled = false;
  magnifiedContext.drawImage(picture, area.x, area.y, area.width, area.height,
    area.x * across, area.y * down, area.width * across, area.height * down);
  // The shrink blends neighbours, so the area grows by two pixels each way; clipped to it, a
  // draw under the whole picture's scale gives exactly the pixels a full redraw gives there.
  const sx = screen.width / picture.width;
  const sy = screen.height / picture.height;
  const left = Math.max(0, Math.floor(area.x * sx) - 2);
  const top = Math.max(0, Math.floor(area.y * sy) - 2);
  const right = Math.min(screen.width, Math.ceil((area.x + area.width) * sx) + 2);
  const bottom = Math.min(screen.height, Math.ceil((area.y + area.height) * sy) + 2);
  shrink(screenContext, left, top, right, bottom);
}

// Puts `width` by `height` RGBA pixels at (x, y) of the picture, which is `pictureWidth` by
// `pictureHeight`, and shows what changed.
export function show(rgba, x, y, width, height, pictureWidth, pictureHeight) {
  let whole = false;
  if (picture.width !== pictureWidth || picture.height !== pictureHeight) {
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    whole = true;
  }
  pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), x, y);
  present(whole ? null : { x, y, width, height });
}

// A new canvas of the visible canvas's size holding the whole picture shrunk afresh, as a full
// redraw would show it.
export function drawnAfresh() {
  const whole = document.createElement("canvas");
  whole.width = screen.width;
  whole.height = screen.height;
  shrink(whole.getContext("2d", { alpha: false }), 0, 0, whole.width, whole.height);
  return whole;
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
  window.addEventListener("resize", () => present());
  if (window.ResizeObserver) new ResizeObserver(() => present()).observe(stage);
  // A move to a screen of another pixel ratio changes no size the resize event tells of.
  (function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { present(); watchRatio(); }, { once: true });
  })();
}
