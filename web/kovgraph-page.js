// The page around the program: it shows the program's pictures sharply scaled to a 4:3 area,
// fills the program's folder with the recordings the user gives it, and carries out what the
// program asks of the page (bell, screenshot, full screen). Nothing is sent anywhere.
"use strict";

(function () {
  const FOLDER = "/recordings";
  const stage = document.getElementById("stage");
  const screen = document.getElementById("screen");
  const status = document.getElementById("status");
  const openInput = document.getElementById("open");
  const keysPanel = document.getElementById("keys");
  const keysButton = document.getElementById("keys-button");
  const screenshotButton = document.getElementById("screenshot");
  const endedBox = document.getElementById("ended");

  // The program's picture at its own size; the visible canvas is drawn from it.
  const picture = document.createElement("canvas");
  const pictureContext = picture.getContext("2d");
  const screenContext = screen.getContext("2d");
  let audio = null;
  let statusTimer = null;

  function say(text, keepMilliseconds) {
    status.textContent = text;
    clearTimeout(statusTimer);
    if (keepMilliseconds) statusTimer = setTimeout(() => { status.textContent = ""; }, keepMilliseconds);
  }

  // Both screens fill the same 4:3 area, as in the window, here the largest that fits the page.
  // The picture is magnified by a whole number across and down to at least the area's device
  // pixels, without smoothing, and the browser shrinks that smoothly to the area: every pixel
  // stays sharp and of one size, where a direct stretch would drop or double columns.
  function present() {
    if (picture.width === 0) return;
    const ratio = window.devicePixelRatio || 1;
    const space = stage.getBoundingClientRect();
    const fit = Math.min(space.width / 4, space.height / 3);
    const width = Math.max(1, Math.floor(fit * 4));
    const height = Math.max(1, Math.floor(fit * 3));
    screen.style.width = width + "px";
    screen.style.height = height + "px";
    const across = Math.max(1, Math.ceil((width * ratio) / picture.width));
    const down = Math.max(1, Math.ceil((height * ratio) / picture.height));
    if (screen.width !== picture.width * across) screen.width = picture.width * across;
    if (screen.height !== picture.height * down) screen.height = picture.height * down;
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, 0, 0, screen.width, screen.height);
  }

  function twoDigits(n) { return String(n).padStart(2, "0"); }

  function shotName(now) {
    return "kovgraph-" + now.getFullYear() + twoDigits(now.getMonth() + 1) + twoDigits(now.getDate()) + "-" +
      twoDigits(now.getHours()) + twoDigits(now.getMinutes()) + twoDigits(now.getSeconds()) + ".png";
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
  function unlockAudio() {
    try {
      if (!audio) audio = new AudioContext();
      if (audio.state === "suspended") audio.resume();
    } catch (failure) {
      audio = null;
    }
  }

  function visualBell() {
    stage.classList.add("bell");
    setTimeout(() => stage.classList.remove("bell"), 150);
  }

  const page = {
    frames: 0,
    firstFrameMs: null,  // performance.now() of the first picture: the page is ready
    shots: [],
    bells: { sound: 0, visual: 0 },
    endedWith: null,  // once the program has ended: its status and the reason shown

    show(rgba, width, height) {
      if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
      }
      pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      present();
      page.frames += 1;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        say("");
      }
    },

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
      if (audio && audio.state === "running") {
        const tone = audio.createOscillator();
        const level = audio.createGain();
        tone.type = "square";
        tone.frequency.value = 800;
        level.gain.value = 0.08;
        tone.connect(level).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.2);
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

    ended(exitStatus, message) {
      page.endedWith = { status: exitStatus, message };
      endedBox.textContent = message + " Reload the page to start again.";
      endedBox.hidden = false;
      screenshotButton.disabled = true;
    },
  };

  // Recordings go into the program's folder under their own names. Only .KOV files are taken:
  // the folder is what the program reads recordings from, and nothing else belongs there.
  async function addRecordings(files) {
    const added = [];
    const refused = [];
    for (const file of files) {
      const name = file.name;
      if (!/^[^/\\\0]+\.kov$/i.test(name)) {
        refused.push(name);
        continue;
      }
      try {
        const data = new Uint8Array(await file.arrayBuffer());
        Module.FS.writeFile(FOLDER + "/" + name, data);
        added.push(name);
      } catch (failure) {
        refused.push(name);
      }
    }
    const parts = [];
    if (added.length) parts.push("Added " + added.join(", "));
    if (refused.length) parts.push("not recordings (.KOV): " + refused.join(", "));
    say(parts.join("; ") || "No files.", 8000);
    screen.focus();
  }

  openInput.addEventListener("change", () => {
    addRecordings(Array.from(openInput.files)).finally(() => { openInput.value = ""; });
  });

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
    if (event.dataTransfer.files.length) addRecordings(Array.from(event.dataTransfer.files));
  });

  document.getElementById("fullscreen").addEventListener("click", () => page.toggleFullScreen());
  screenshotButton.addEventListener("click", () => {
    if (Module.calledRun && !page.endedWith) Module._kovgraph_request_shot();
    screen.focus();
  });
  keysButton.addEventListener("click", () => {
    keysPanel.hidden = !keysPanel.hidden;
    keysButton.setAttribute("aria-pressed", String(!keysPanel.hidden));
    present();
    screen.focus();
  });

  // Typing always goes to the program: focus returns to the screen whenever it would be lost.
  stage.addEventListener("mousedown", (event) => { event.preventDefault(); screen.focus(); });
  screen.addEventListener("blur", () => {
    setTimeout(() => { if (document.activeElement === document.body) screen.focus(); }, 0);
  });
  window.addEventListener("focus", () => screen.focus());
  document.addEventListener("keydown", unlockAudio, true);
  document.addEventListener("pointerdown", unlockAudio, true);
  window.addEventListener("resize", present);
  document.addEventListener("fullscreenchange", () => { present(); screen.focus(); });

  window.kovgraphPage = page;
  window.Module = {
    kovgraphPage: page,
    onRuntimeInitialized() {
      // The examples are preloaded into the folder; it becomes the program's current directory.
      try { Module.FS.mkdir(FOLDER); } catch (exists) { /* made by the preloaded examples */ }
      Module.FS.chdir(FOLDER);
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(reason) { page.ended(1, "kovgraph stopped: " + reason + "."); },
  };
  screen.focus();
})();
