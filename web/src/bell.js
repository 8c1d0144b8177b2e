// The program's bell: an 800 Hz tone, or the screen flashing where the browser lets no sound
// play yet. Audio may start only after the user has touched the page; the first key or click
// unlocks it. A running context renders silence all the time, a few percent of a core, so like
// the window's audio device it runs only while a tone sounds.
import { tell } from "./events.js";

const stage = document.getElementById("stage");
let audio = null;
let audioAllowed = false;  // the context has run once: the browser lets it sound
let tonesSounding = 0;

function unlockAudio() {
  if (audioAllowed) return;
  try {
    if (!audio) audio = new AudioContext();
    audio.resume().then(() => {
      audioAllowed = true;
      if (tonesSounding === 0) audio.suspend();
    }, () => {});
  } catch {
    audio = null;
  }
}

function visualBell() {
  stage.classList.add("bell");
  setTimeout(() => stage.classList.remove("bell"), 150);
}

export function listenForTheFirstTouch() {
  document.addEventListener("keydown", unlockAudio, true);
  document.addEventListener("pointerdown", unlockAudio, true);
}

export function beep() {
  if (!audioAllowed) {
    visualBell();
    tell("bell", { sound: false });
    return;
  }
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
  tell("bell", { sound: true });
}
