// The program's pictures, sharply scaled to the largest 4:3 area that fits the stage: each
// device pixel of the visible canvas is the average of the picture over the area it covers, so
// the program's pixels stay sharp and of one size at any scale, blended only where a device
// pixel straddles two of them. Counted here in whole numbers rather than left to the browser's
// filter, whose sums a clip or a part of the source changes in the last bit: a redraw of only
// the changed area must give exactly what a whole redraw gives.
const stage = document.getElementById("stage");
const screen = document.getElementById("screen");
// Opaque and desynchronized: a change as small as a cursor's blink then reaches the screen
// without the page's whole frame pipeline, which costs the browser more than the drawing.
const screenContext = screen.getContext("2d", { alpha: false, desynchronized: true });

// The program's picture, RGBA, as it last told it.
const picture = { width: 0, height: 0, pixels: new Uint8ClampedArray(0) };

// How `from` pixels of the picture spread over `to` pixels of the screen along one axis. In
// units of 1/(from*to) of the axis, screen pixel i covers [i*from, (i+1)*from) and picture
// pixel j covers [j*to, (j+1)*to): `first[i]` is the first picture pixel screen pixel i
// covers, and `weights[i*most ...]` the lengths it covers of it and of those after it (summing
// to `from`, then zeros).
function spread(from, to) {
  const most = Math.ceil(from / to) + 1;
  const first = new Int32Array(to);
  const weights = new Int32Array(to * most);
  for (let i = 0; i < to; i += 1) {
    const start = i * from;
    const end = start + from;
    first[i] = Math.floor(start / to);
    for (let j = first[i], k = i * most; j * to < end; j += 1, k += 1) {
      weights[k] = Math.min(end, (j + 1) * to) - Math.max(start, j * to);
    }
  }
  return { from, to, most, first, weights };
}

let across = spread(1, 1);
let down = spread(1, 1);

// Sizes the visible canvas to the stage, in device pixels so that the browser never resamples
// it. Whether its size changed.
function layout() {
  const ratio = window.devicePixelRatio || 1;
  const space = stage.getBoundingClientRect();
  const unit = Math.max(1, Math.floor(Math.min((space.width * ratio) / 4, (space.height * ratio) / 3)));
  const width = unit * 4;
  const height = unit * 3;
  screen.style.width = width / ratio + "px";
  screen.style.height = height / ratio + "px";
  let changed = false;
  if (screen.width !== width || screen.height !== height) {
    screen.width = width;
    screen.height = height;
    changed = true;
  }
  if (across.from !== picture.width || across.to !== width) across = spread(picture.width, width);
  if (down.from !== picture.height || down.to !== height) down = spread(picture.height, height);
  return changed;
}

// The screen's pixels from (left, top) to (right, bottom), each the picture's average over it.
function shrunk(left, top, right, bottom) {
  const image = new ImageData(right - left, bottom - top);
  const out = image.data;
  const { pixels, width } = picture;
  // Every weight along both axes multiplied: what each sum is divided by, rounded to nearest.
  const whole = across.from * down.from;
  let at = 0;
  for (let y = top; y < bottom; y += 1) {
    const row = down.first[y];
    for (let x = left; x < right; x += 1) {
      const column = across.first[x];
      let red = 0;
      let green = 0;
      let blue = 0;
      for (let dy = 0; dy < down.most; dy += 1) {
        const high = down.weights[y * down.most + dy];
        if (high === 0) break;
        let from = ((row + dy) * width + column) * 4;
        for (let dx = 0; dx < across.most; dx += 1, from += 4) {
          const weight = across.weights[x * across.most + dx] * high;
          if (weight === 0) break;
          red += weight * pixels[from];
          green += weight * pixels[from + 1];
          blue += weight * pixels[from + 2];
        }
      }
      out[at] = Math.floor((2 * red + whole) / (2 * whole));
      out[at + 1] = Math.floor((2 * green + whole) / (2 * whole));
      out[at + 2] = Math.floor((2 * blue + whole) / (2 * whole));
      out[at + 3] = 255;
      at += 4;
    }
  }
  return image;
}

// Draws the part of the picture at `area` ({ x, y, width, height }), or all of it, onto the
// visible canvas; all of it whenever the layout changed. Only the screen pixels that cover some
// of the area change, and each is computed as a whole redraw computes it.
export function present(area) {
  if (picture.width === 0) return;
  if (layout() || !area) area = { x: 0, y: 0, width: picture.width, height: picture.height };
  const left = Math.floor((area.x * screen.width) / picture.width);
  const top = Math.floor((area.y * screen.height) / picture.height);
  const right = Math.ceil(((area.x + area.width) * screen.width) / picture.width);
  const bottom = Math.ceil(((area.y + area.height) * screen.height) / picture.height);
  if (right > left && bottom > top) screenContext.putImageData(shrunk(left, top, right, bottom), left, top);
}

// Puts `width` by `height` RGBA pixels at (x, y) of the picture, which is `pictureWidth` by
// `pictureHeight`, and shows what changed.
export function show(rgba, x, y, width, height, pictureWidth, pictureHeight) {
  let whole = false;
  if (picture.width !== pictureWidth || picture.height !== pictureHeight) {
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.pixels = new Uint8ClampedArray(pictureWidth * pictureHeight * 4);
    whole = true;
  }
  for (let row = 0; row < height; row += 1) {
    picture.pixels.set(rgba.subarray(row * width * 4, (row + 1) * width * 4), ((y + row) * pictureWidth + x) * 4);
  }
  present(whole ? null : { x, y, width, height });
}

// A new canvas of the visible canvas's size holding the whole picture shrunk afresh, as a full
// redraw would show it.
export function drawnAfresh() {
  const fresh = document.createElement("canvas");
  fresh.width = screen.width;
  fresh.height = screen.height;
  if (picture.width !== 0) {
    fresh.getContext("2d", { alpha: false }).putImageData(shrunk(0, 0, fresh.width, fresh.height), 0, 0);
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
  window.addEventListener("resize", () => present());
  if (window.ResizeObserver) new ResizeObserver(() => present()).observe(stage);
  // A move to a screen of another pixel ratio changes no size the resize event tells of.
  (function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { present(); watchRatio(); }, { once: true });
  })();
}
