// The page's own canvases over the screen (the readout, the overview): laid exactly over it, at
// its device pixels, so that what they draw lines up with the program's picture.
const screen = document.getElementById("screen");

export function placeOverScreen(canvas) {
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
