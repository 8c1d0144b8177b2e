// Touch screens: the key bar under the screen gives the keys a touch screen lacks, and a line
// entry takes the system keyboard's characters through an input that is out of sight; it is
// focused when the entry starts, and ⌨ brings it back.
import { refit } from "./picture.js";
import { pressKey } from "./program.js";

const screen = document.getElementById("screen");
const typing = document.getElementById("typing");
const keybar = document.getElementById("keybar");
const keyboardButton = document.getElementById("keyboard-button");
let lineEntry = false;

export const touchScreen = () => document.body.classList.contains("touch");
export const inLineEntry = () => lineEntry;

function useTouch(on) {
  if (touchScreen() === on) return;
  document.body.classList.toggle("touch", on);
  refit();
}

// The program shows a line entry, or no longer does.
export function setLineEntry(entry) {
  if (entry === lineEntry) return;
  lineEntry = entry;
  if (entry && touchScreen()) typing.focus({ preventScroll: true });
  if (!entry && document.activeElement === typing) screen.focus({ preventScroll: true });
}

export function focusTypingInLineEntry() {
  if (lineEntry && touchScreen()) typing.focus({ preventScroll: true });
}

const TYPING_REST = " ";  // kept in the input so that a Backspace always has something to erase
const NAMED_KEYS = new Set(["Enter", "Escape", "Backspace", "Delete", "Tab", "ArrowLeft", "ArrowRight",
  "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown", "Insert"]);

function listenToTyping() {
  typing.value = TYPING_REST;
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
}

export function setUpTouch() {
  listenToTyping();
  for (const button of keybar.querySelectorAll("button[data-key]")) {
    // The bar never takes the focus: the system keyboard stays up and the keys stay the screen's.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => pressKey(button.dataset.key, button.dataset.code || button.dataset.key));
  }
  keyboardButton.addEventListener("pointerdown", (event) => event.preventDefault());
  keyboardButton.addEventListener("click", () => typing.focus({ preventScroll: true }));
  const coarse = window.matchMedia("(pointer: coarse)");
  useTouch(coarse.matches || navigator.maxTouchPoints > 0);
  coarse.addEventListener("change", () => useTouch(coarse.matches || navigator.maxTouchPoints > 0));
  document.addEventListener("pointerdown", (event) => { if (event.pointerType === "touch") useTouch(true); }, true);
}
