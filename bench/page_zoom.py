#!/usr/bin/env python3
"""The page's zoom: the time from F7 or F8 on the graph of LONG5000 (500 and 250 samples a screen,
the window two screens on) to the page's first picture of the new view, in headless Chromium,
beside the time from PgDn and PgUp to the picture of the window moved, which sets nothing up
(the least the page takes to show a new window). Each time is measured inside the page, from the
key's event to the picture drawn. Prints them; checks nothing.

Usage: page_zoom.py PAGE_DIR [ROUNDS]
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import drive_page  # noqa: E402

# Resolves with the milliseconds from the key's event to the first picture drawn after the
# program told the window `target` ([first sample, samples shown]).
TIMED_KEY = """const [key, target] = arguments;
return new Promise((resolve) => {
  let told = false;
  const onWindow = (event) => {
    const w = event.detail.window;
    told = Boolean(w) && w.first === target[0] && w.samples.length === target[1];
  };
  const onPicture = () => {
    if (!told) return;
    document.removeEventListener('kovgraph-graph-window', onWindow);
    document.removeEventListener('kovgraph-picture', onPicture);
    resolve(performance.now() - start);
  };
  document.addEventListener('kovgraph-graph-window', onWindow);
  document.addEventListener('kovgraph-picture', onPicture);
  const start = performance.now();
  document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown',
    {key, code: key, bubbles: true, cancelable: true}));
});"""

WINDOW = "const w = window.kovgraphPage.graphWindow; return w && [w.first, w.samples.length];"


def settled(browser, before):
    return drive_page.wait_until("the window", lambda: (
        w if (w := browser.run(WINDOW)) and w != before else None))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    page_dir = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as work:
        served = os.path.join(work, "page")
        shutil.copytree(page_dir, served, ignore=shutil.ignore_patterns("CMakeFiles", "Makefile", "*.cmake"))
        server = drive_page.Server(served)
        browser = drive_page.Browser(work)
        try:
            drive_page.start_page(browser, server.url + "index.html")
            browser.run("return Module.kovgraphOpenRecording('LONG5000.KOV');")
            first = settled(browser, None)
            browser.press("PgDn", "PgDn")
            at500 = settled(browser, first)
            times = {"F7 (500 to 250)": [], "F8 (250 to 500)": [], "PgDn (500, a screen on)": [],
                     "PgUp (500, a screen back)": []}
            # The windows each key ends on, from one round first (not timed).
            browser.press("\ue037")
            at250 = settled(browser, at500)
            browser.press("\ue038")
            settled(browser, at250)
            browser.press("PgDn")
            on = settled(browser, at500)
            browser.press("PgUp")
            settled(browser, on)
            for _ in range(rounds):
                times["F7 (500 to 250)"].append(browser.run(TIMED_KEY, "F7", at250))
                times["F8 (250 to 500)"].append(browser.run(TIMED_KEY, "F8", at500))
                times["PgDn (500, a screen on)"].append(browser.run(TIMED_KEY, "PageDown", on))
                times["PgUp (500, a screen back)"].append(browser.run(TIMED_KEY, "PageUp", at500))
        finally:
            browser.close()
            server.close()
    print(f"key to the page's picture of the new view, {rounds} rounds, ms: median (min-max)")
    for what, figures in times.items():
        print(f"  {what}: {statistics.median(figures):.1f} ({min(figures):.1f}-{max(figures):.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
