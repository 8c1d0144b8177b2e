// The header's toolbar and where the keys go: typing goes to the program unless the user has
// moved to the page's controls, so the focus returns to the screen whenever it would be lost.
// F6 goes from the screen to the toolbar (the program's host sends it here: focusToolbar), on
// to the list of recordings and back to the screen; Esc from the toolbar or a panel goes back to
// the screen.
import { refit } from "./picture.js";
import { canAct, program } from "./program.js";
import { say } from "./status.js";
import { focusTypingInLineEntry } from "./touch.js";

const $ = (id) => document.getElementById(id);
const stage = $("stage");
const screenArea = $("screen-area");
const screen = $("screen");
const toolbar = $("toolbar");
const typing = $("typing");
const openButton = $("open-button");
const openInput = $("open");
const keysPanel = $("keys");
const keysButton = $("keys-button");
const folderList = $("folder-list");

const firstEnabled = (area) => Array.from(area.querySelectorAll("button")).find((button) => !button.disabled);

export function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (screenArea.requestFullscreen) {
    screenArea.requestFullscreen().catch(() => say("Full screen is not allowed here.", 4000));
  }
  screen.focus();
}

export function focusToolbar() {
  const first = firstEnabled(toolbar);
  if (first) first.focus();
}

// Where F6 goes from the focused element.
function nextPane(from) {
  if (toolbar.contains(from)) return firstEnabled(folderList) || screen;
  return screen;
}

// The controls that act on the program work once its first picture is shown.
export function enableControls(on) {
  openButton.disabled = !on;
  $("screenshot").disabled = !on;
}

export function setUpToolbar() {
  enableControls(false);
  $("fullscreen").addEventListener("click", toggleFullScreen);
  $("screenshot").addEventListener("click", () => { if (canAct()) program().kovgraphRequestShot(); });
  keysButton.addEventListener("click", () => {
    keysPanel.hidden = !keysPanel.hidden;
    keysButton.setAttribute("aria-expanded", String(!keysPanel.hidden));
    refit();
  });
  $("restart").addEventListener("click", () => window.location.reload());
  // A click leaves the keys with the screen; a button pressed from the keyboard keeps the focus,
  // for the next control.
  for (const button of toolbar.querySelectorAll("button")) {
    button.addEventListener("click", (event) => { if (event.detail > 0 && button !== openButton) screen.focus(); });
  }
  document.addEventListener("keydown", (event) => {
    if (event.target === screen || event.target === typing) return;
    const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (plain && event.key === "F6") {
      event.preventDefault();
      nextPane(event.target).focus();
    } else if (plain && event.key === "Escape" && toolbar.contains(event.target)) {
      event.preventDefault();
      screen.focus();
    }
  });
  stage.addEventListener("mousedown", (event) => { event.preventDefault(); screen.focus(); });
  stage.addEventListener("click", focusTypingInLineEntry);
  screen.addEventListener("blur", () => {
    setTimeout(() => { if (document.activeElement === document.body) screen.focus(); }, 0);
  });
  window.addEventListener("focus", () => {
    if (document.activeElement === document.body || document.activeElement === openInput) screen.focus();
  });
  document.addEventListener("fullscreenchange", () => { refit(); screen.focus(); });
}
