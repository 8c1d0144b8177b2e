// The list beside the screen: every recording of the folder by the name to type for it, with
// its size and whose it is, each opening in one step; then the files that were refused, with
// the reason.
import { cutFiles, folderNames, keptForGood, nameFolder, openRecording, refusedFiles, remove, sizeOf, typedNameOf, yours }
  from "./folder.js";
import { run } from "./program.js";

const list = document.getElementById("folder-list");
const keeping = document.getElementById("folder-keeping");
const screen = document.getElementById("screen");

function sizeText(bytes) {
  if (bytes < 1024) return bytes + " bytes";
  if (bytes < 1024 * 1024) return (bytes / 1024).toFixed(1) + " KiB";
  return (bytes / 1024 / 1024).toFixed(1) + " MiB";
}

function listItem(attributes, parts) {
  const item = document.createElement("li");
  for (const [key, value] of Object.entries(attributes)) item.dataset[key] = value;
  item.append(...parts);
  return item;
}

function button(text, label, action) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  if (label) b.setAttribute("aria-label", label);
  b.disabled = Boolean(run.ended);
  b.addEventListener("click", () => {
    action();
    screen.focus();
  });
  return b;
}

export function listFolder() {
  // Named as listed, so that the program opens by the names shown; once the program runs.
  if (!nameFolder()) return;
  // In the order of the names shown, as a user looks for them.
  const shown = folderNames().map((name) => ({ name, as: typedNameOf(name) })).filter((entry) => entry.as)
    .sort((a, b) => (a.as < b.as ? -1 : a.as > b.as ? 1 : a.name < b.name ? -1 : 1));
  const items = [];
  for (const { name, as } of shown) {
    const origin = yours.has(name) ? "yours" : "example";
    const size = sizeOf(name);
    const details = document.createElement("span");
    details.className = "details";
    const own = name.replace(/\.kov$/i, "").toUpperCase() === as ? "" : name + ", ";
    const given = cutFiles.get(name);
    // Only the part the program reads is kept of a larger file; the list says so.
    const kept = given ? "the first " + sizeText(size) + " of " + sizeText(given) + " kept" : sizeText(size);
    details.textContent = own + kept + ", " + origin;
    const parts = [button(as, "Open " + as + " (" + details.textContent + ")", () => openRecording(name)), details];
    if (origin === "yours") parts.push(button("Remove", "Remove " + name, () => remove(name)));
    items.push(listItem({ name, typed: as, origin, size, ...(given ? { given } : {}) }, parts));
  }
  for (const [name, refused] of refusedFiles) {
    const reason = document.createElement("span");
    reason.className = "details";
    reason.textContent = name + ", " + sizeText(refused.size) + ": " + refused.reason;
    items.push(listItem({ name, reason: refused.reason }, [reason, button("Dismiss", "Dismiss " + name, () => remove(name))]));
  }
  list.replaceChildren(...items);
  const anyYours = shown.some(({ name }) => yours.has(name));
  keeping.hidden = !anyYours;
  keeping.textContent = keptForGood()
    ? "Your recordings are kept by the browser for good, until you remove them."
    : "Your recordings are kept by the browser, which may clear them when the disk runs low.";
}
