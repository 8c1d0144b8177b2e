// The program's WebAssembly, compiled as it downloads (emscripten's instantiateWasm), with the
// bytes received shown in the status line until the first picture.
import { run } from "./program.js";
import { say } from "./status.js";

export function loadProgram(imports, instantiated, failed) {
  fetch("kovgraph.wasm").then((response) => {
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
    return WebAssembly.instantiateStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }), imports);
  }).then((result) => instantiated(result.instance, result.module), (failure) => failed(String(failure)));
  return {};
}

