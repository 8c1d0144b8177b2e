#!/usr/bin/env python3
"""The browser page's figures: its transfer size (gzip), the time from the start of loading to the
first picture of the main screen in headless Chromium, and the CPU that Chromium uses while the
page sits idle on the main menu and while a line entry's cursor blinks (the file name dialog),
beside the same for a blank page, each in every fresh browser. Prints them; checks nothing.

Usage: measure_page.py PAGE_DIR [LOADS] [IDLE_SECONDS]
"""
import gzip
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive_page  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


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
    cpu = {"idle on the main menu": [], "a blinking line entry": [], "a blank page": []}
    try:
        for load in range(loads):
            with tempfile.TemporaryDirectory() as downloads:
                browser = drive_page.Browser(downloads)
                try:
                    browser.call("POST", f"{browser.session}/url", {"url": server.url + "index.html"})
                    times.append(drive_page.wait_until("the main screen", lambda: browser.run(
                        "return window.kovgraphPage.firstFrameMs;")))
                    time.sleep(2)  # past the start-up work
                    cpu["idle on the main menu"].append(idle_cpu(browser, seconds))
                    # Select display graph, auto select scale: the file name's line entry.
                    browser.send("#screen", "".join(drive_page.KEYS[k] for k in ("Right", "Enter", "Enter")))
                    time.sleep(2)
                    cpu["a blinking line entry"].append(idle_cpu(browser, seconds))
                    browser.call("POST", f"{browser.session}/url", {"url": "about:blank"})
                    time.sleep(2)
                    cpu["a blank page"].append(idle_cpu(browser, seconds))
                finally:
                    browser.close()
    finally:
        server.close()
    print(f"load to main screen, {loads} fresh browsers: median {statistics.median(times):.0f} ms, "
          f"min {min(times):.0f} ms, max {max(times):.0f} ms")
    print(f"CPU of all Chromium processes over {seconds:.0f} s, % of one core, median (min-max) of {loads} browsers:")
    for what, figures in cpu.items():
        print(f"  {what}: {100 * statistics.median(figures):.2f} "
              f"({100 * min(figures):.2f}-{100 * max(figures):.2f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
