#!/usr/bin/env python3
"""The browser page's figures: its transfer size (gzip), the time from the start of loading to the
first picture of the main screen in headless Chromium, and the CPU that Chromium uses while the
page sits idle on the main menu and while a line entry's cursor blinks (the file name dialog),
beside the same for a blank page and for a page that does nothing but blink a rectangle of a
canvas as often as the cursor blinks (the least a browser takes to show so small a change), each
in every fresh browser. The blank page comes first: just after leaving a page, the browser's
clearing up of it would be counted as the blank page's. Prints them; checks nothing.

Usage: page_cpu.py PAGE_DIR [LOADS] [IDLE_SECONDS]
"""
import gzip
import os
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import drive_page  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# A canvas of the screen's size, drawn as the page draws its screen, whose only change is a
# cursor-sized rectangle drawn and taken away every INTERVAL ms.
BLINKING_RECTANGLE = """<!doctype html><title>blink</title>
<body style="margin:0;background:black"><canvas width="1200" height="900"></canvas><script>
const context = document.querySelector("canvas").getContext("2d", { alpha: false, desynchronized: true });
context.fillStyle = "#0000aa"; context.fillRect(0, 0, 1200, 900);
let on = false;
setInterval(() => { on = !on; context.fillStyle = on ? "#ffff55" : "#0000aa"; context.fillRect(300, 400, 15, 4); }, INTERVAL);
</script>"""


def descendants(root):
    """The pids of every process below `root`."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, stack = [], [root]
    while stack:
        for child in children.get(stack.pop(), []):
            found.append(child)
            stack.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / CLOCK_TICKS


def idle_cpu(browser, seconds):
    pids = descendants(browser.driver.pid)
    before = cpu_seconds(pids)
    time.sleep(seconds)
    return (cpu_seconds(pids) - before) / seconds


def steady_cpu(browser, seconds):
    """The median of three spans of `seconds`: Chromium does a burst of its own upkeep about 30 s
    after it starts, whatever the page, and a burst in one span must not count as the page's."""
    return statistics.median(idle_cpu(browser, seconds) for _ in range(3))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    page_dir = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0

    raw = packed = 0
    for name in sorted(os.listdir(page_dir)):
        path = os.path.join(page_dir, name)
        if os.path.isfile(path) and name.endswith((".html", ".js", ".wasm", ".data", ".webmanifest")):
            with open(path, "rb") as file:
                data = file.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
            print(f"{name}: {len(data)} bytes, {len(gzip.compress(data, 9))} gzipped")
    print(f"page: {raw} bytes, {packed} bytes gzipped")

    server = drive_page.Server(page_dir)
    times = []
    cpu = {"a blank page": [], "idle on the main menu": [], "a blinking line entry": [],
           "a canvas blinking only a rectangle": []}
    blinks = []  # pictures a second the line entry's cursor draws
    try:
        for load in range(loads):
            with tempfile.TemporaryDirectory() as downloads:
                browser = drive_page.Browser(downloads)
                try:
                    time.sleep(3)  # past the browser's own start
                    cpu["a blank page"].append(steady_cpu(browser, seconds))
                    browser.call("POST", f"{browser.session}/url", {"url": server.url + "index.html"})
                    times.append(drive_page.wait_until("the main screen", lambda: browser.run(
                        "return window.kovgraphPage.firstFrameMs;")))
                    time.sleep(3)  # past the start-up work
                    cpu["idle on the main menu"].append(steady_cpu(browser, seconds))
                    # Select display graph, auto select scale: the file name's line entry.
                    browser.send("#screen", "".join(drive_page.KEYS[k] for k in ("Right", "Enter", "Enter")))
                    time.sleep(3)
                    frames = browser.run("return window.kovgraphPage.frames;")
                    cpu["a blinking line entry"].append(steady_cpu(browser, seconds))
                    blinks.append((browser.run("return window.kovgraphPage.frames;") - frames) / (3 * seconds))
                    interval = round(1000 / blinks[-1]) if blinks[-1] else 1000
                    browser.call("POST", f"{browser.session}/url",
                                 {"url": "data:text/html," + urllib.parse.quote(
                                     BLINKING_RECTANGLE.replace("INTERVAL", str(interval)))})
                    time.sleep(3)
                    cpu["a canvas blinking only a rectangle"].append(steady_cpu(browser, seconds))
                finally:
                    browser.close()
    finally:
        server.close()
    print(f"load to main screen, {loads} fresh browsers: median {statistics.median(times):.0f} ms, "
          f"min {min(times):.0f} ms, max {max(times):.0f} ms")
    print(f"CPU of all Chromium processes over {seconds:.0f} s (the median of three such spans), % of one core, "
          f"median (min-max) of {loads} browsers:")
    for what, figures in cpu.items():
        print(f"  {what}: {100 * statistics.median(figures):.2f} "
              f"({100 * min(figures):.2f}-{100 * max(figures):.2f})")
    print(f"the cursor's blink: {statistics.median(blinks):.1f} pictures a second")
    return 0


if __name__ == "__main__":
    sys.exit(main())
