// The page's own canvases over the screen (the readout, the overview): laid exactly over it, at
// its device pixels, so that what they draw lines up with the program's picture.
const screen = document.getElementById("screen");

function placeOverScreen(canvas) {
  const ratio = window.devicePixelRatio || 1;
  canvas.style.left = screen.offsetLeft + "px";
  canvas.style.top = screen.offsetTop + "px";
  // The screen's own CSS size where the page set one: its client size is rounded to whole pixels.
  canvas.style.width = screen.style.width || screen.clientWidth + "px";
  canvas.style.height = screen.style.height || screen.clientHeight + "px";
  const width = Math.round(screen.clientWidth * ratio);
  const height = Math.round(screen.clientHeight * ratio);
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
}

// The canvas made ready for a drawing over the graph, or hidden when there is none (out of the
// layout: a canvas placed afresh would count as a shift): its context, cleared, and the scale
// from the graph's 640 by 480 pixels to its own.
export function overlayToDraw(canvas, shown) {
  canvas.hidden = !shown;
  if (!shown) return null;
  placeOverScreen(canvas);
  const context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  return { context, sx: canvas.width / 640, sy: canvas.height / 480 };
}
