// The end-to-end test's view of the page, put into every page it opens before the page's own
// script runs (never shipped): counts of what the page tells (its "kovgraph-*" events) and the
// check that drawing only what changed shows what a whole redraw shows. As window.kovgraphPage.
"use strict";
(() => {
  let drawnAfresh = null;
  const probes = {
    frames: 0,
    firstFrameMs: null,  // performance.now() of the first picture: the page is ready
    shots: [],
    bells: { sound: 0, visual: 0 },
    endedWith: null,  // once the program has ended: its status and the reason shown
    announced: [],    // what the live region said, in order
    offline: false,   // every file of the page is kept for use without the server
    layoutShift: 0,   // the cumulative layout shift, as Lighthouse counts it (no input before)
    wholeRedraws: 0,  // the visible canvas drawn whole, each from the picture shrunk afresh
    // Why the program could not start, as the page shows it.
    get problem() {
      const box = document.getElementById("problem");
      return box && !box.hidden ? box.textContent : null;
    },
    // How many pixels of the visible canvas differ from the whole picture shrunk afresh.
    pixelsUnlikeWholeRedraw() {
      const screen = document.getElementById("screen");
      const fresh = drawnAfresh().getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
      const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
      let differing = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== fresh[i] || shown[i + 1] !== fresh[i + 1] || shown[i + 2] !== fresh[i + 2]) differing += 1;
      }
      return differing;
    },
  };
  const context = window.CanvasRenderingContext2D.prototype;
  const putImageData = context.putImageData;
  context.putImageData = function (image, ...at) {
    if (this.canvas.id === "screen" && image.width === this.canvas.width && image.height === this.canvas.height) {
      probes.wholeRedraws += 1;
    }
    return putImageData.call(this, image, ...at);
  };
  const on = (name, handle) => document.addEventListener("kovgraph-" + name, (event) => handle(event.detail));
  on("picture", (detail) => {
    probes.frames += 1;
    if (probes.firstFrameMs === null) probes.firstFrameMs = performance.now();
    drawnAfresh = detail.drawnAfresh;
  });
  on("screenshot", (detail) => probes.shots.push(detail.name));
  on("bell", (detail) => { probes.bells[detail.sound ? "sound" : "visual"] += 1; });
  on("announce", (detail) => probes.announced.push(detail.text));
  on("ended", (detail) => { probes.endedWith = detail; });
  // The graph's window and the readout as the program last told them, and why a file was refused.
  probes.graphWindow = null;
  probes.readout = null;
  probes.missingFile = null;
  probes.menu = null;
  on("menu", (detail) => { probes.menu = detail.menu; });
  on("graph-window", (detail) => { probes.graphWindow = detail.window; });
  on("readout", (detail) => { probes.readout = detail.readout; });
  on("missing-file", (detail) => { probes.missingFile = detail; });
  on("offline-ready", () => { probes.offline = true; });
  new PerformanceObserver((list) => {
    for (const shift of list.getEntries()) if (!shift.hadRecentInput) probes.layoutShift += shift.value;
  }).observe({ type: "layout-shift", buffered: true });
  window.kovgraphPage = probes;
})();
