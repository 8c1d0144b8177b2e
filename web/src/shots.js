// Screenshots: the program's picture offered as a PNG download under the window's names.
import { tell } from "./events.js";
import { program } from "./program.js";
import { say } from "./status.js";

const shotNames = new Set();  // taken on this page: a second one in the same second is "-2"

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function freshName() {
  let name = program().kovgraphScreenshotName(1);
  for (let nth = 2; shotNames.has(name); ++nth) name = program().kovgraphScreenshotName(nth);
  shotNames.add(name);
  return name;
}

// PageBridge's PageSaveShot: `rgba` holds `width` by `height` pixels.
export function saveShot(rgba, width, height) {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
  const name = freshName();
  canvas.toBlob((blob) => {
    if (!blob) {
      say("The screenshot could not be made.", 5000);
      return;
    }
    download(blob, name);
    tell("screenshot", { name });
    say("Saved " + name, 4000);
  }, "image/png");
}
