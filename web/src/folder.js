// The program's folder: the examples and the user's recordings. The user's are kept in the
// browser's storage until removed; one replaces an example of the same name in any letter case,
// which comes back when it is removed. A file the program cannot read as a recording is listed
// with the reason and never put in the folder. The page owns the folder and so the names its
// recordings are typed by: a name once given stays with its recording while it is kept.
import { canAct, program } from "./program.js";
import { offer, say } from "./status.js";
import { forget, keep, keepTypedName } from "./store.js";

export const FOLDER = "/recordings";
const CHECKING = "/checking";
// The program reads a recording's header and at most 5,000 samples, well within its first MiB
// (the thumbnailer's limit too): a larger file is kept only that far, and is read that far, so
// that a huge one costs neither memory nor time at every start.
export const KEPT_BYTES = 1024 * 1024;

const examples = new Map();      // lower-case name -> { name, hidden: the bytes while replaced }
export const yours = new Set();  // the user's names in the folder
export const refusedFiles = new Map();  // name -> { size, reason }
export const cutFiles = new Map();  // name -> the size of the file given, of which KEPT_BYTES are kept
const changeListeners = [];
// File name -> the name it is typed by, as the program was last told (host/web/PageNames.h), and
// for the user's recordings as the browser's storage keeps it.
const typedNames = new Map();
const storedNames = new Map();

const fs = () => program().FS;

// `listener` is called whenever the folder or the refused files change.
export function whenChanged(listener) { changeListeners.push(listener); }
const changed = () => changeListeners.forEach((listener) => listener());

export function folderNames() {
  return fs().readdir(FOLDER).filter((name) => name !== "." && name !== "..");
}

export const sizeOf = (name) => fs().stat(FOLDER + "/" + name).size;

export const typedNameOf = (name) => typedNames.get(name);

// Gives the folder's recordings their names, each keeping the one it had, and tells the program,
// which then opens each by its name; false until the program can be told. A name newly given to
// one of the user's recordings is kept with it.
export function nameFolder() {
  if (!program() || !program().kovgraphNameFolder) return false;
  const names = folderNames();
  const typed = program().kovgraphNameFolder(FOLDER, names, names.map((name) => typedNames.get(name) || ""));
  typedNames.clear();
  names.forEach((name, index) => { if (typed[index]) typedNames.set(name, typed[index]); });
  for (const name of yours) {
    const given = typedNames.get(name);
    if (!given || storedNames.get(name) === given) continue;
    storedNames.set(name, given);
    keepTypedName(name, given).catch((failure) => say(name + " may be typed otherwise after a reload: " + failure, 8000));
  }
  return true;
}

function keepRecording(name, data, size) {
  const typed = typedNames.get(name);
  storedNames.set(name, typed);
  keep(name, data, size, typed).catch((failure) => say(name + " is not kept after a reload: " + failure, 8000));
}

// Puts the user's recording in the folder, in place of one of the same name and of an example of
// its name in any letter case. Recordings of the user's whose names differ only in letter case
// are kept side by side, as a folder on disk keeps them, each listed under its own typed name.
function place(name, data, size) {
  const example = examples.get(name.toLowerCase());
  if (example && !example.hidden && !yours.has(example.name) && folderNames().includes(example.name)) {
    example.hidden = fs().readFile(FOLDER + "/" + example.name);
    fs().unlink(FOLDER + "/" + example.name);
  }
  fs().writeFile(FOLDER + "/" + name, data);
  yours.add(name);
  if (size > data.length) cutFiles.set(name, size);
  else cutFiles.delete(name);
}

// The examples are preloaded into the folder; it becomes the program's current directory, and
// the recordings kept from before join them.
export function fillFolder(keptRecordings) {
  try { fs().mkdir(FOLDER); } catch { /* made by the preloaded examples */ }
  fs().chdir(FOLDER);
  for (const name of folderNames()) examples.set(name.toLowerCase(), { name, hidden: null });
  placeKept(keptRecordings);
}

// Puts the recordings kept from before into the folder.
export function placeKept(keptRecordings) {
  for (const { name, data, size, typed } of keptRecordings) {
    place(name, data, size || data.length);
    storedNames.set(name, typed);
    // The program checks the name is one the recording could have; one a line is all it reads.
    if (typeof typed === "string" && !/[\r\n]/.test(typed) && !typedNames.has(name)) typedNames.set(name, typed);
  }
  changed();
}

// Offers to put back the recording just removed, for a while, under its name if still free.
function offerUndo(name, data, size, typed) {
  const undo = document.createElement("button");
  undo.type = "button";
  undo.textContent = "Undo";
  undo.setAttribute("aria-label", "Undo the removal of " + name);
  const timer = setTimeout(() => { if (undo.isConnected) say(""); }, 10000);
  undo.addEventListener("click", () => {
    clearTimeout(timer);
    place(name, data, size);
    if (typed) typedNames.set(name, typed);
    keepRecording(name, data, size);
    say("Put back " + name, 4000);
    changed();
  });
  offer("Removed " + name + ". ", undo);
}

export function remove(name) {
  if (yours.has(name)) {
    try {
      offerUndo(name, fs().readFile(FOLDER + "/" + name), cutFiles.get(name) || 0, typedNames.get(name));
      fs().unlink(FOLDER + "/" + name);
    } catch { /* removed already */ }
    yours.delete(name);
    cutFiles.delete(name);
    storedNames.delete(name);
    forget(name).catch((failure) => say("The browser's storage did not forget " + name + ": " + failure, 8000));
    const example = examples.get(name.toLowerCase());
    if (example && example.hidden && !folderNames().some((entry) => entry.toLowerCase() === name.toLowerCase())) {
      fs().writeFile(FOLDER + "/" + example.name, example.hidden);
      example.hidden = null;
    }
  }
  refusedFiles.delete(name);
  changed();
}

// Why the program cannot take the file, or nothing: it reads the header as the program would.
function headerProblem(name, data) {
  try { fs().mkdir(CHECKING); } catch { /* made before */ }
  const path = CHECKING + "/" + name;
  fs().writeFile(path, data);
  try {
    return program().kovgraphRecordingProblem(path);
  } finally {
    fs().unlink(path);
  }
}

export function openRecording(name) {
  if (!canAct()) return;
  const why = program().kovgraphOpenRecording(FOLDER + "/" + name);
  if (why) say("Cannot open " + name + ": " + why, 8000);
}

// The browser may clear a site's storage when its disk runs low, unless asked to keep it: asked
// once the user keeps a recording. The list says which.
let persisted = null;
export const keptForGood = () => persisted;
function keepForGood() {
  if (persisted !== null || !navigator.storage || !navigator.storage.persist) return;
  persisted = false;
  navigator.storage.persist().then((granted) => {
    persisted = granted;
    changed();
  }, () => {});
}
export function learnWhetherKeptForGood() {
  if (!navigator.storage || !navigator.storage.persisted) return;
  navigator.storage.persisted().then((granted) => {
    if (granted) persisted = true;
    changed();
  }, () => {});
}

// Why `file` is not taken, or null with its bytes.
async function refusal(file) {
  const name = file.name;
  // A line end or a slash cannot be in a name of the folder or in the list of names the page
  // asks the program about.
  if (/[/\0\r\n]/.test(name) || !program().kovgraphIsRecordingName(name)) return { reason: "not a recording (.KOV)" };
  try {
    const data = new Uint8Array(await file.slice(0, KEPT_BYTES).arrayBuffer());
    const problem = headerProblem(name, data);
    return problem ? { reason: "no header the program can read (" + problem + ")" } : { data };
  } catch (failure) {
    return { reason: "it could not be read (" + failure + ")" };
  }
}

// Takes the files into the folder; with `open`, the first one taken opens in one step.
export async function addRecordings(files, open) {
  const added = [];
  for (const file of files) {
    const { reason, data } = await refusal(file);
    if (reason) {
      refusedFiles.set(file.name, { size: file.size, reason });
      continue;
    }
    refusedFiles.delete(file.name);
    place(file.name, data, file.size);
    added.push(file.name);
    keepForGood();
    keepRecording(file.name, data, file.size);
  }
  const refused = files.map((f) => f.name).filter((name) => refusedFiles.has(name));
  const parts = [];
  if (added.length) parts.push("Added " + added.join(", "));
  if (refused.length) parts.push("not taken: " + refused.map((name) => name + " (" + refusedFiles.get(name).reason + ")").join(", "));
  say(parts.join("; ") || "No files.", 8000);
  changed();
  if (open && added.length) openRecording(added[0]);
  return added;
}
