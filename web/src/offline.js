// Kept for use offline: the service worker keeps the page's files. A new build waits until every
// page of the old one is closed, unless the user asks for it; each build serves only its own
// files. The offer of a waiting build has its own place beside the status line, so that nothing
// said later hides it, and it is made again at every load while that build waits.
import { tell } from "./events.js";
import { say } from "./status.js";

const offerBox = document.getElementById("offer");
// Set by the tab whose Update the user pressed: only it reloads when the new build takes over.
const UPDATING = "kovgraph-updating";

function offerUpdate(worker) {
  if (!worker || !navigator.serviceWorker.controller) return;
  const update = document.createElement("button");
  update.type = "button";
  update.textContent = "Update";
  update.addEventListener("click", () => {
    sessionStorage.setItem(UPDATING, "1");
    worker.postMessage("take over");
  });
  offerBox.replaceChildren("A new version is ready. ", update);
  offerBox.hidden = false;
}

// Another tab took the new build: this one keeps what it shows, and offers to reload.
function offerReload() {
  const reload = document.createElement("button");
  reload.type = "button";
  reload.textContent = "Reload";
  reload.addEventListener("click", () => window.location.reload());
  offerBox.replaceChildren("kovgraph was updated in another tab. ", reload);
  offerBox.hidden = false;
}

// Registers the worker once the page has shown its first picture, so that its copies of the
// files come after the page's own loads, from the browser's cache where they are still fresh.
export function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  const firstVisit = navigator.serviceWorker.controller === null;
  navigator.serviceWorker.register("service-worker.js").then((registration) => {
    offerUpdate(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker.addEventListener("statechange", () => { if (worker.state === "installed") offerUpdate(worker); });
    });
  }).catch((failure) => say("kovgraph is not kept for use offline: " + failure, 8000));
  navigator.serviceWorker.ready.then(() => {
    if (firstVisit) say("Ready to work offline.", 6000);
    tell("offline-ready");
  });
  let controlled = !firstVisit;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    const ours = sessionStorage.getItem(UPDATING) !== null;
    if (controlled && ours) {
      sessionStorage.removeItem(UPDATING);
      window.location.reload();
    } else if (controlled) {
      offerReload();
    }
    controlled = true;
  });
}
