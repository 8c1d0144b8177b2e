// Kept for use offline: the service worker keeps the page's files. A new build waits until every
// page of the old one is closed, unless the user asks now; either way each build serves only its
// own files.
import { tell } from "./events.js";
import { offer } from "./status.js";

export function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("service-worker.js").then((registration) => {
    const offerUpdate = (worker) => {
      if (!worker || !navigator.serviceWorker.controller) return;
      const update = document.createElement("button");
      update.type = "button";
      update.textContent = "Update";
      update.addEventListener("click", () => worker.postMessage("take over"));
      offer("A new version is ready. ", update);
    };
    offerUpdate(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker.addEventListener("statechange", () => { if (worker.state === "installed") offerUpdate(worker); });
    });
  }).catch((failure) => console.warn("kovgraph is not kept for offline use:", failure));
  navigator.serviceWorker.ready.then(() => tell("offline-ready"));
  let controlled = navigator.serviceWorker.controller !== null;
  let reloading = false;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (controlled && !reloading) {
      reloading = true;
      window.location.reload();
    }
    controlled = true;
  });
}
