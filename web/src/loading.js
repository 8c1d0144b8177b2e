// The program's WebAssembly, asked for before the program's JavaScript needs it and compiled as it
// downloads, with the bytes received shown in the status line until the first picture. The
// program's JavaScript takes it over (emscripten's instantiateWasm).
import { run } from "./program.js";
import { say } from "./status.js";

let compiled = null;

// On a first visit the program's largest file is asked for only once the page's own frame is
// shown: over a slow link the page's frame has the link to itself first, and a model of page load
// that counts every download begun before the first paint into it (Lighthouse's) does not count
// this one. From the service worker's copies there is no link to share; a tab not shown, or a
// browser that does not tell its paints, does not wait.
const PAINT_AT_LATEST_MS = 1000;
function pageFrameShown() {
  const fromWorker = navigator.serviceWorker && navigator.serviceWorker.controller;
  const told = window.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).includes("paint");
  if (fromWorker || !told || document.visibilityState === "hidden") return Promise.resolve();
  return new Promise((shown) => {
    const observer = new PerformanceObserver((list) => {
      if (!list.getEntriesByName("first-contentful-paint").length) return;
      observer.disconnect();
      shown();
    });
    observer.observe({ type: "paint", buffered: true });
    setTimeout(shown, PAINT_AT_LATEST_MS);
  });
}

// As the page's script starts, before its own set-up.
export function downloadProgram() {
  compiled = pageFrameShown().then(() => fetch("kovgraph.wasm")).then((response) => {
    if (!response.ok) throw new Error("its file kovgraph.wasm could not be loaded (" + response.status + ")");
    const total = Number(response.headers.get("Content-Length")) || 0;
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        if (!run.started) say("Loading… " + Math.round(received / 1024) + (total >= received ? " of " + Math.round(total / 1024) : "") + " KiB");
        controller.enqueue(chunk);
      },
    }));
    return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
  });
  // Reported once, by loadProgram, when the program asks for it.
  compiled.catch(() => {});
}

export function loadProgram(imports, instantiated, failed) {
  compiled
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => instantiated(instance, module)))
    .catch((failure) => failed(String(failure)));
  return {};
}
