// The page around the program: it shows the program's pictures sharply scaled to a 4:3 area,
// fills the program's folder with the recordings the user gives it, carries out what the
// program asks of the page (bell, screenshot, full screen), keeps a text mirror of the screen
// for screen readers, and gives touch screens the keys they lack. Nothing is sent anywhere.
"use strict";

(function () {
  const FOLDER = "/recordings";
  // The program holds a recording in its memory, which WebAssembly caps at a few GiB; a file
  // past this is refused before it is read.
  const LARGEST_RECORDING = 1024 * 1024 * 1024;
  const $ = (id) => document.getElementById(id);
  const stage = $("stage");
  const screen = $("screen");
  const status = $("status");
  const openButton = $("open-button");
  const openInput = $("open");
  const keysPanel = $("keys");
  const keysButton = $("keys-button");
  const screenshotButton = $("screenshot");
  const toolbar = $("toolbar");
  const keybar = $("keybar");
  const typing = $("typing");
  const mirror = $("mirror");
  const announcer = $("announce");

  // The program's picture at its own size; a whole-number magnification of it without
  // smoothing; and the visible canvas, at the device pixels of its area, shrunk smoothly from
  // the magnified one, so that every pixel of the program stays sharp and of one size.
  const picture = document.createElement("canvas");
  const magnified = document.createElement("canvas");
  const pictureContext = picture.getContext("2d");
  const magnifiedContext = magnified.getContext("2d");
  // Opaque and desynchronized: a change as small as a cursor's blink then reaches the screen
  // without the page's whole frame pipeline, which costs the browser more than the drawing.
  const screenContext = screen.getContext("2d", { alpha: false, desynchronized: true });
  let audio = null;
  let audioAllowed = false;  // the context has run once: the browser lets it sound
  let tonesSounding = 0;
  let statusTimer = null;
  let started = false;  // the first picture is shown
  let lineEntry = false;
  let lastScreen = null;  // the screen's text as last mirrored, to tell what changed
  const shotNames = new Set();

  function say(text, keepMilliseconds) {
    status.textContent = text;
    clearTimeout(statusTimer);
    if (keepMilliseconds) statusTimer = setTimeout(() => { status.textContent = ""; }, keepMilliseconds);
  }

  // Why the program cannot start, on the page rather than only in the console.
  function explain(paragraphs) {
    const box = $("problem");
    box.replaceChildren(...paragraphs.map((parts) => {
      const p = document.createElement("p");
      for (const part of [].concat(parts)) {
        if (typeof part === "string") p.append(part);
        else { const code = document.createElement("code"); code.textContent = part.code; p.append(code); }
      }
      return p;
    }));
    box.hidden = false;
    say("Not started.");
    page.problem = box.textContent;
  }

  // Both screens fill the same 4:3 area, as in the window, here the largest that fits the page,
  // counted in device pixels so that the canvas is never resampled by the browser.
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

  // Draws the part of the picture at (x, y, w, h), or all of it, onto the visible canvas.
  function present(area) {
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

  function twoDigits(n) { return String(n).padStart(2, "0"); }

  // The window's names: the moment, and a counter after it for more than one in a second.
  function shotName(now) {
    const stem = "kovgraph-" + now.getFullYear() + twoDigits(now.getMonth() + 1) + twoDigits(now.getDate()) + "-" +
      twoDigits(now.getHours()) + twoDigits(now.getMinutes()) + twoDigits(now.getSeconds());
    let name = stem + ".png";
    for (let n = 2; shotNames.has(name); ++n) name = stem + "-" + n + ".png";
    shotNames.add(name);
    return name;
  }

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

  // Audio may start only after the user has touched the page; the first key or click unlocks it.
  // A running context renders silence all the time, a few percent of a core, so like the
  // window's audio device it runs only while a tone sounds.
  function unlockAudio() {
    if (audioAllowed) return;
    try {
      if (!audio) audio = new AudioContext();
      audio.resume().then(() => {
        audioAllowed = true;
        if (tonesSounding === 0) audio.suspend();
      }, () => {});
    } catch (failure) {
      audio = null;
    }
  }

  function visualBell() {
    stage.classList.add("bell");
    setTimeout(() => stage.classList.remove("bell"), 150);
  }

  // --- The text mirror -------------------------------------------------------------------

  // Box and block characters are the screen's frames: a reader hears the words without them.
  function spoken(text) {
    return text.replace(/[\u2500-\u259f\u25a0-\u25ff\u2190-\u21ff\u263a-\u266b]/g, " ").replace(/\s+/g, " ").trim();
  }

  function wholeScreen(rows) {
    return rows.map(spoken).filter(Boolean).join("\n");
  }

  // What a reader is told of a change: a new screen whole; within one screen, the entry that is
  // now marked (its cells took the attribute rarest in the changed rows) and any row whose
  // text changed, such as the help line. Typing in a line entry is echoed by the reader itself.
  function changeToAnnounce(before, now) {
    if (!before || before.mode !== now.mode || now.mode !== 0) return wholeScreen(now.rows);
    const changedRows = [];
    for (let row = 0; row < now.rows.length; ++row) {
      const attributesChanged = now.attributes.subarray(row * 80, row * 80 + 80)
        .some((a, column) => a !== before.attributes[row * 80 + column]);
      if (attributesChanged || now.rows[row] !== before.rows[row]) changedRows.push(row);
    }
    if (changedRows.length === 0) return "";
    if (changedRows.length > 6) return wholeScreen(now.rows);
    const textRows = changedRows.filter((row) => now.rows[row] !== before.rows[row]);
    if (now.lineEntry && changedRows.length === 1 && textRows.length === 1) return "";
    const count = new Map();
    for (const row of changedRows) {
      for (const a of now.attributes.subarray(row * 80, row * 80 + 80)) count.set(a, (count.get(a) || 0) + 1);
    }
    const runs = [];
    for (const row of changedRows) {
      const chars = Array.from(now.rows[row]);
      let run = null;
      for (let column = 0; column < 80; ++column) {
        const a = now.attributes[row * 80 + column];
        if (a !== before.attributes[row * 80 + column] && (!run || run.attribute === a)) {
          if (!run) runs.push(run = { row, attribute: a, text: "" });
          run.text += chars[column] || " ";
        } else {
          run = null;
        }
      }
    }
    let marked = [];
    if (runs.length) {
      const rarest = Math.min(...runs.map((r) => count.get(r.attribute)));
      marked = runs.filter((r) => count.get(r.attribute) === rarest);
    }
    const parts = marked.map((r) => spoken(r.text));
    for (const row of textRows) {
      if (!marked.some((r) => r.row === row)) parts.push(spoken(now.rows[row]));
    }
    return parts.filter(Boolean).join(". ");
  }

  function announce(text) {
    if (!text) return;
    // A polite region speaks a change of its text; the same words twice need it emptied first.
    announcer.textContent = "";
    setTimeout(() => { announcer.textContent = text; page.announced.push(text); }, 50);
  }

  function mirrorScreen(mode, texts, attributes, entry, file) {
    const rows = texts.split("\n");
    rows.pop();  // each text ends with a line feed
    mirror.replaceChildren(...rows.map((text) => {
      const line = document.createElement("div");
      line.textContent = text;
      return line;
    }));
    const now = { mode, rows, attributes, lineEntry: entry };
    announce(changeToAnnounce(lastScreen, now));
    lastScreen = now;
    const first = rows.map(spoken).find(Boolean) || "";
    screen.setAttribute("aria-label", mode === 12
      ? "kovgraph graph" + (file ? " of " + file : "") + ": " + first
      : "kovgraph text screen: " + first);
    document.title = file ? file + " - kovgraph" : "kovgraph";
    setLineEntry(entry);
  }

  // --- Touch screens ------------------------------------------------------------------------

  // Calls one of the program's own functions with texts, while it sleeps (as PageBridge's
  // Module.kovgraphOpenRecording does); ccall cannot, as it takes the sleeping program's
  // Asyncify state for the call's own.
  function callProgram(name, texts, number) {
    const pointers = texts.map((text) => Module.allocateUTF8(text));
    try {
      const args = number === undefined ? pointers : [...pointers, number];
      return Module["_" + name](...args);
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  }
  const textFromProgram = (name, texts) => Module.UTF8ToString(callProgram(name, texts));

  function pressKey(key, code, modifiers) {
    if (!started || page.endedWith) return;
    callProgram("kovgraph_press_key", [key, code || ""], modifiers || 0);
  }

  function touchScreen() { return document.body.classList.contains("touch"); }

  function useTouch(on) {
    if (touchScreen() === on) return;
    document.body.classList.toggle("touch", on);
    present();
  }

  // A line entry on a touch screen takes the system keyboard's characters through an input
  // that is out of sight; it is focused when the entry starts, and ⌨ brings it back.
  function setLineEntry(entry) {
    if (entry === lineEntry) return;
    lineEntry = entry;
    if (entry && touchScreen()) typing.focus({ preventScroll: true });
    if (!entry && document.activeElement === typing) screen.focus({ preventScroll: true });
  }

  const TYPING_REST = " ";  // kept in the input so that a Backspace always has something to erase
  typing.value = TYPING_REST;
  const NAMED_KEYS = new Set(["Enter", "Escape", "Backspace", "Delete", "Tab", "ArrowLeft", "ArrowRight",
    "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown", "Insert"]);
  typing.addEventListener("keydown", (event) => {
    if (!NAMED_KEYS.has(event.key)) return;  // characters arrive as input
    event.preventDefault();
    pressKey(event.key, event.code, (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0));
  });
  typing.addEventListener("beforeinput", (event) => {
    if (event.isComposing) return;  // taken whole at compositionend
    if (event.inputType === "deleteContentBackward") pressKey("Backspace", "Backspace");
    else if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") pressKey("Enter", "Enter");
    else if (event.data) for (const character of event.data) pressKey(character, "");
    event.preventDefault();
  });
  typing.addEventListener("compositionend", (event) => {
    for (const character of event.data || "") pressKey(character, "");
    typing.value = TYPING_REST;
  });
  typing.addEventListener("input", () => { if (typing.value !== TYPING_REST) typing.value = TYPING_REST; });

  for (const button of keybar.querySelectorAll("button[data-key]")) {
    // The bar never takes the focus: the system keyboard stays up and the keys stay the screen's.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => pressKey(button.dataset.key, button.dataset.code || button.dataset.key));
  }
  $("keyboard-button").addEventListener("pointerdown", (event) => event.preventDefault());
  $("keyboard-button").addEventListener("click", () => typing.focus({ preventScroll: true }));
  const coarse = window.matchMedia("(pointer: coarse)");
  useTouch(coarse.matches || navigator.maxTouchPoints > 0);
  coarse.addEventListener("change", () => useTouch(coarse.matches || navigator.maxTouchPoints > 0));
  document.addEventListener("pointerdown", (event) => { if (event.pointerType === "touch") useTouch(true); }, true);

  // --- What the program asks of the page -----------------------------------------------------

  const page = {
    frames: 0,
    firstFrameMs: null,  // performance.now() of the first picture: the page is ready
    shots: [],
    bells: { sound: 0, visual: 0 },
    endedWith: null,  // once the program has ended: its status and the reason shown
    problem: null,    // why the program could not start
    announced: [],    // what the live region said, in order
    offline: false,   // every file of the page is kept for use without the server

    // How many pixels of the visible canvas differ from the whole picture shrunk afresh: drawing
    // only what changed must never show anything else.
    pixelsUnlikeWholeRedraw() {
      const whole = document.createElement("canvas");
      whole.width = screen.width;
      whole.height = screen.height;
      const context = whole.getContext("2d", { alpha: false });
      shrink(context, 0, 0, whole.width, whole.height);
      const shown = screenContext.getImageData(0, 0, screen.width, screen.height).data;
      const fresh = context.getImageData(0, 0, whole.width, whole.height).data;
      let differing = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== fresh[i] || shown[i + 1] !== fresh[i + 1] || shown[i + 2] !== fresh[i + 2]) differing += 1;
      }
      return differing;
    },

    show(rgba, x, y, width, height, pictureWidth, pictureHeight) {
      let whole = false;
      if (picture.width !== pictureWidth || picture.height !== pictureHeight) {
        picture.width = pictureWidth;
        picture.height = pictureHeight;
        whole = true;
      }
      pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), x, y);
      present(whole ? null : { x, y, width, height });
      page.frames += 1;
      if (!started) {
        started = true;
        page.firstFrameMs = performance.now();
        say("");
        openButton.disabled = false;
        screenshotButton.disabled = false;
        listFolder();
        takeLaunchedFiles();
      }
    },

    screenText: mirrorScreen,

    saveShot(rgba, width, height) {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
      const name = shotName(new Date());
      canvas.toBlob((blob) => {
        if (!blob) {
          say("The screenshot could not be made.", 5000);
          return;
        }
        download(blob, name);
        page.shots.push(name);
        say("Saved " + name, 4000);
      }, "image/png");
    },

    beep() {
      if (audioAllowed) {
        tonesSounding += 1;
        const quiet = () => {
          tonesSounding -= 1;
          if (tonesSounding === 0) audio.suspend();
        };
        audio.resume().then(() => {
          const tone = audio.createOscillator();
          const level = audio.createGain();
          tone.type = "square";
          tone.frequency.value = 800;
          level.gain.value = 0.08;
          tone.connect(level).connect(audio.destination);
          tone.onended = quiet;
          tone.start();
          tone.stop(audio.currentTime + 0.2);
        }, () => { quiet(); visualBell(); });
        page.bells.sound += 1;
      } else {
        visualBell();
        page.bells.visual += 1;
      }
    },

    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch(() => say("Full screen is not allowed here.", 4000));
      }
      screen.focus();
    },

    focusToolbar() {
      const first = Array.from(toolbar.querySelectorAll("button")).find((button) => !button.disabled);
      if (first) first.focus();
    },

    ended(exitStatus, message) {
      page.endedWith = { status: exitStatus, message };
      $("ended-text").textContent = message;
      $("ended").hidden = false;
      for (const b of [openButton, screenshotButton, ...document.querySelectorAll("#keybar button, #folder button")]) {
        b.disabled = true;
      }
      typing.disabled = true;
      announce(message);
      $("restart").focus();
    },
  };

  // --- Recordings ----------------------------------------------------------------------------

  // The program's folder holds the examples and the user's recordings. The user's are kept in
  // the browser's own storage (IndexedDB) until removed; one replaces an example of the same
  // name in any letter case, which comes back when it is removed. A file the program cannot
  // read as a recording is listed with the reason and never put in the folder.
  const CHECKING = "/checking";
  const examples = new Map();  // lower-case name -> { name, hidden: the bytes while replaced }
  const yours = new Set();     // the user's names in the folder
  const refusedFiles = new Map();  // name -> { size, reason }
  let storedAtStart = [];

  function store(mode, work) {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open("kovgraph", 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore("recordings", { keyPath: "name" });
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const database = opening.result;
        const transaction = database.transaction("recordings", mode);
        const request = work(transaction.objectStore("recordings"));
        transaction.oncomplete = () => { database.close(); resolve(request && request.result); };
        transaction.onerror = transaction.onabort = () => { database.close(); reject(transaction.error); };
      };
    });
  }
  const keep = (name, data) => store("readwrite", (recordings) => recordings.put({ name, data }));
  const forget = (name) => store("readwrite", (recordings) => recordings.delete(name));
  const kept = () => store("readonly", (recordings) => recordings.getAll());

  function folderNames() {
    return Module.FS.readdir(FOLDER).filter((name) => name !== "." && name !== "..");
  }

  // Puts the user's recording in the folder in place of any entry of its name in another case.
  function place(name, data) {
    const lower = name.toLowerCase();
    for (const entry of folderNames()) {
      if (entry.toLowerCase() !== lower) continue;
      const example = examples.get(lower);
      if (example && example.name === entry && !example.hidden) example.hidden = Module.FS.readFile(FOLDER + "/" + entry);
      if (yours.has(entry) && entry !== name) {
        yours.delete(entry);
        forget(entry).catch(() => {});
      }
      Module.FS.unlink(FOLDER + "/" + entry);
    }
    Module.FS.writeFile(FOLDER + "/" + name, data);
    yours.add(name);
  }

  function remove(name) {
    if (yours.has(name)) {
      try { Module.FS.unlink(FOLDER + "/" + name); } catch (gone) { /* removed already */ }
      yours.delete(name);
      forget(name).catch((failure) => say("The browser's storage did not forget " + name + ": " + failure, 8000));
      const example = examples.get(name.toLowerCase());
      if (example && example.hidden && !folderNames().some((entry) => entry.toLowerCase() === name.toLowerCase())) {
        Module.FS.writeFile(FOLDER + "/" + example.name, example.hidden);
        example.hidden = null;
      }
    }
    refusedFiles.delete(name);
    listFolder();
    screen.focus();
  }

  // Why the program cannot take the file, or nothing: it reads the header as the program would.
  function headerProblem(name, data) {
    try { Module.FS.mkdir(CHECKING); } catch (exists) { /* made before */ }
    const path = CHECKING + "/" + name;
    Module.FS.writeFile(path, data);
    try {
      return textFromProgram("kovgraph_recording_problem", [path]);
    } finally {
      Module.FS.unlink(path);
    }
  }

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
    b.disabled = Boolean(page.endedWith);
    b.addEventListener("click", action);
    return b;
  }

  // Every recording by the name to type for it, with its size and whose it is; then the files
  // that were refused, with the reason.
  function listFolder() {
    const names = folderNames().sort();
    if (!Module.kovgraphTypedNames) return;  // offered once the program runs
    const typed = Module.kovgraphTypedNames(names);
    const items = [];
    names.forEach((name, index) => {
      const as = typed[index];
      if (!as) return;
      const origin = yours.has(name) ? "yours" : "example";
      const size = Module.FS.stat(FOLDER + "/" + name).size;
      const details = document.createElement("span");
      details.className = "details";
      const own = name.replace(/\.kov$/i, "").toUpperCase() === as ? "" : name + ", ";
      details.textContent = own + sizeText(size) + ", " + (origin === "yours" ? "yours" : "example");
      const parts = [button(as, "Open " + as + " (" + details.textContent + ")", () => openRecording(name)), details];
      if (origin === "yours") parts.push(button("Remove", "Remove " + name, () => remove(name)));
      items.push(listItem({ name, typed: as, origin, size }, parts));
    });
    for (const [name, refused] of refusedFiles) {
      const reason = document.createElement("span");
      reason.className = "details";
      reason.textContent = name + ", " + sizeText(refused.size) + ": " + refused.reason;
      items.push(listItem({ name, reason: refused.reason }, [reason, button("Dismiss", "Dismiss " + name, () => remove(name))]));
    }
    $("folder-list").replaceChildren(...items);
  }

  function openRecording(name) {
    if (!started || page.endedWith) return;
    const why = Module.kovgraphOpenRecording(FOLDER + "/" + name);
    if (why) say("Cannot open " + name + ": " + why, 8000);
    screen.focus();
  }

  // Takes the files into the folder; with `open`, the first one taken opens in one step.
  async function addRecordings(files, open) {
    const added = [];
    for (const file of files) {
      const name = file.name;
      let reason = null;
      if (!/^[^/\\\0\r\n]+\.kov$/i.test(name)) reason = "not a recording (.KOV)";
      else if (file.size > LARGEST_RECORDING) reason = "too large for the page (over 1 GiB)";
      let data = null;
      if (!reason) {
        try {
          data = new Uint8Array(await file.arrayBuffer());
          const problem = headerProblem(name, data);
          if (problem) reason = "no header the program can read (" + problem + ")";
        } catch (failure) {
          reason = "it could not be read (" + failure + ")";
        }
      }
      if (reason) {
        refusedFiles.set(name, { size: file.size, reason });
        continue;
      }
      refusedFiles.delete(name);
      place(name, data);
      added.push(name);
      keep(name, data).catch((failure) => say(name + " is not kept after a reload: " + failure, 8000));
    }
    const refused = files.map((f) => f.name).filter((name) => refusedFiles.has(name));
    const parts = [];
    if (added.length) parts.push("Added " + added.join(", "));
    if (refused.length) parts.push("not taken: " + refused.map((name) => name + " (" + refusedFiles.get(name).reason + ")").join(", "));
    say(parts.join("; ") || "No files.", 8000);
    listFolder();
    if (open && added.length) openRecording(added[0]);
    return added;
  }

  // Files the system hands the installed page ("Open with kovgraph"), kept until the program runs.
  let launchedFiles = [];
  function takeLaunchedFiles() {
    if (!started || launchedFiles.length === 0) return;
    const files = launchedFiles;
    launchedFiles = [];
    addRecordings(files, true);
  }
  if ("launchQueue" in window) {
    window.launchQueue.setConsumer(async (parameters) => {
      const files = await Promise.all((parameters.files || []).map((handle) => handle.getFile()));
      launchedFiles.push(...files);
      takeLaunchedFiles();
    });
  }

  openButton.addEventListener("click", () => openInput.click());
  openInput.addEventListener("change", () => {
    addRecordings(Array.from(openInput.files), true).finally(() => { openInput.value = ""; });
    screen.focus();
  });
  // The chooser closed without files: the keys are the screen's again.
  openInput.addEventListener("cancel", () => screen.focus());

  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    stage.classList.add("dropping");
  });
  document.addEventListener("dragleave", (event) => {
    if (event.relatedTarget === null) stage.classList.remove("dropping");
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    stage.classList.remove("dropping");
    if (event.dataTransfer.files.length) addRecordings(Array.from(event.dataTransfer.files), true);
    screen.focus();
  });

  // --- The toolbar and the focus --------------------------------------------------------------

  $("fullscreen").addEventListener("click", () => page.toggleFullScreen());
  screenshotButton.addEventListener("click", () => {
    if (started && !page.endedWith) Module._kovgraph_request_shot();
  });
  keysButton.addEventListener("click", () => {
    keysPanel.hidden = !keysPanel.hidden;
    keysButton.setAttribute("aria-expanded", String(!keysPanel.hidden));
    present();
  });
  $("restart").addEventListener("click", () => window.location.reload());
  // A click leaves the keys with the screen; a button pressed from the keyboard keeps the focus,
  // for the next control.
  for (const button of toolbar.querySelectorAll("button")) {
    button.addEventListener("click", (event) => { if (event.detail > 0 && button !== openButton) screen.focus(); });
  }

  // F6 (or Esc) from the toolbar or the panel goes back to the screen; on the screen F6 is the
  // program's host's, which sends it here (focusToolbar).
  document.addEventListener("keydown", (event) => {
    if (event.target === screen || event.target === typing) return;
    const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (plain && (event.key === "F6" || (event.key === "Escape" && toolbar.contains(event.target)))) {
      event.preventDefault();
      screen.focus();
    }
  });

  // Typing goes to the program unless the user has moved to the page's controls: focus returns
  // to the screen whenever it would be lost.
  stage.addEventListener("mousedown", (event) => { event.preventDefault(); screen.focus(); });
  stage.addEventListener("click", () => { if (lineEntry && touchScreen()) typing.focus({ preventScroll: true }); });
  screen.addEventListener("blur", () => {
    setTimeout(() => { if (document.activeElement === document.body) screen.focus(); }, 0);
  });
  window.addEventListener("focus", () => {
    if (document.activeElement === document.body || document.activeElement === openInput) screen.focus();
  });
  document.addEventListener("keydown", unlockAudio, true);
  document.addEventListener("pointerdown", unlockAudio, true);
  window.addEventListener("resize", () => present());
  // The stage changes size with the page around it too (the end's banner, the key bar, a
  // narrow page's list): the screen follows.
  if (window.ResizeObserver) new ResizeObserver(() => present()).observe(stage);
  document.addEventListener("fullscreenchange", () => { present(); screen.focus(); });
  // A move to a screen of another pixel ratio changes no size the resize event tells of.
  (function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { present(); watchRatio(); }, { once: true });
  })();

  // --- Kept for use offline ------------------------------------------------------------------

  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service-worker.js").then((registration) => {
      // A new build waits until every page of the old one is closed, unless the user asks now;
      // either way each build serves only its own files.
      const offerUpdate = (worker) => {
        if (!worker || !navigator.serviceWorker.controller) return;
        const update = document.createElement("button");
        update.type = "button";
        update.textContent = "Update";
        update.addEventListener("click", () => worker.postMessage("take over"));
        status.replaceChildren("A new version is ready. ", update);
      };
      offerUpdate(registration.waiting);
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker.addEventListener("statechange", () => { if (worker.state === "installed") offerUpdate(worker); });
      });
    }).catch((failure) => console.warn("kovgraph is not kept for offline use:", failure));
    navigator.serviceWorker.ready.then(() => { page.offline = true; });
    let reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (page.offlineController && !reloading) { reloading = true; window.location.reload(); }
      page.offlineController = true;
    });
    page.offlineController = navigator.serviceWorker.controller !== null;
  }

  // --- Start ---------------------------------------------------------------------------------

  function start() {
    if (window.location.protocol === "file:") {
      explain([
        "kovgraph has to be served by a web server: a browser does not let a page opened as a file load its program.",
        ["In the page's folder run ", { code: "python3 -m http.server 8000" }, " and open ",
          { code: "http://localhost:8000/" }, "."],
      ]);
      return;
    }
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      explain(["This browser cannot run WebAssembly, which kovgraph is made of. " +
        "A current Chrome, Edge, Firefox or Safari runs it, unless WebAssembly was turned off."]);
      return;
    }
    const failedToStart = (what) => {
      if (started || page.problem) return;
      explain([`kovgraph could not start: ${what}.`, "Reload the page to try again."]);
    };
    window.addEventListener("error", (event) => failedToStart(event.message || "a script failed"));
    window.addEventListener("unhandledrejection", (event) => failedToStart(String(event.reason)));
    window.Module = {
      kovgraphPage: page,
      preRun: [() => {
        // The user's recordings from the browser's storage, before the program starts.
        Module.addRunDependency("kovgraph-kept-recordings");
        kept().then((found) => { storedAtStart = found || []; })
          .catch((failure) => console.warn("kovgraph: the browser's storage cannot be read:", failure))
          .finally(() => Module.removeRunDependency("kovgraph-kept-recordings"));
      }],
      onRuntimeInitialized() {
        // The examples are preloaded into the folder; it becomes the program's current directory.
        try { Module.FS.mkdir(FOLDER); } catch (exists) { /* made by the preloaded examples */ }
        Module.FS.chdir(FOLDER);
        for (const name of folderNames()) examples.set(name.toLowerCase(), { name, hidden: null });
        for (const { name, data } of storedAtStart) place(name, data);
        storedAtStart = [];
        listFolder();
      },
      print(text) { console.log(text); },
      printErr(text) { console.warn(text); },
      onAbort(reason) {
        if (started) page.ended(1, "kovgraph stopped: " + reason + ".");
        else failedToStart(String(reason));
      },
    };
    const program = document.createElement("script");
    program.src = "kovgraph.js";
    program.addEventListener("error", () => failedToStart("its file kovgraph.js could not be loaded"));
    document.body.appendChild(program);
    keepForOffline();
  }

  window.kovgraphPage = page;
  openButton.disabled = true;
  screenshotButton.disabled = true;
  screen.focus();
  start();
})();
