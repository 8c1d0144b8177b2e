// The program's WebAssembly, asked for as the page's script starts and compiled as it downloads,
// with the bytes received shown in the status line until the first picture. The program's
// JavaScript asks for it later (emscripten's instantiateWasm); by then it is often compiled.
import { run } from "./program.js";
import { say } from "./status.js";

let compiled = null;

// Before the page's own set-up, whose first layout then overlaps the download and compilation.
export function downloadProgram() {
  compiled = fetch("kovgraph.wasm").then((response) => {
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
