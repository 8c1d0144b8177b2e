#!/usr/bin/env python3
"""The browser page beside its floor, a hello-canvas page built the same way (bench/page_floor/, in
the page's build folder as page-floor/): the time from the start of loading to the first picture,
on a first visit (a fresh profile) and again from the kovgraph page's service worker, and the
bytes of each page gzipped. Medians of RUNS alternating runs; prints each ratio beside its goal.

Usage: page_floor.py PAGE_DIR FLOOR_DIR [RUNS]
"""
import gzip
import os
import re
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import drive_page  # noqa: E402

GOAL_TIME = 2.0
GOAL_BYTES = 8.0


def gzip_bytes(folder):
    """The bytes, gzipped, of the files a first visit loads: the kovgraph page's are those its
    service worker keeps; the floor's are all its files."""
    worker = os.path.join(folder, "service-worker.js")
    if os.path.exists(worker):
        with open(worker, encoding="utf-8") as source:
            names = set(re.findall(r'^  \["([^"]+)", "[0-9a-f]{64}"\],$', source.read(), re.M)) - {"./"}
        names.add("service-worker.js")
    else:
        names = set(os.listdir(folder))
    total = 0
    for name in names:
        with open(os.path.join(folder, name), "rb") as file:
            total += len(gzip.compress(file.read(), 9))
    return total


def first_pictures(folder, script, kept_offline):
    """The first picture's time on a first visit and on the visit after it."""
    server = drive_page.Server(folder)
    with tempfile.TemporaryDirectory() as downloads:
        browser = drive_page.Browser(downloads)
        try:
            times = []
            for _ in range(2):
                browser.open(server.url + "index.html")
                times.append(drive_page.wait_until("the first picture", lambda: browser.run(script), 30))
                # The kovgraph page is kept by its worker before the visit after.
                if kept_offline:
                    drive_page.wait_until("kept offline", lambda: browser.run("return window.kovgraphPage.offline;"), 30)
            return times
        finally:
            browser.close()
            server.close()


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1])
        return 2
    page, floor = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    pages, floors = [], []
    for _ in range(runs):
        pages.append(first_pictures(page, "return window.kovgraphPage.firstFrameMs;", True))
        floors.append(first_pictures(floor, "return window.floorFirstFrameMs;", False))
    for index, visit in enumerate(("first visit", "from the service worker")):
        mine = statistics.median(times[index] for times in pages)
        least = statistics.median(times[index] for times in floors)
        print(f"load to the main screen, {visit}: {mine:.0f} ms, floor {least:.0f} ms, "
              f"ratio {mine / least:.2f}x (goal at most {GOAL_TIME:g}x)")
    mine, least = gzip_bytes(page), gzip_bytes(floor)
    print(f"bytes, gzip: {mine / 1024:.1f} KiB, floor {least / 1024:.1f} KiB, "
          f"ratio {mine / least:.1f}x (goal at most {GOAL_BYTES:g}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
