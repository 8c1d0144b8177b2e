#!/usr/bin/env python3
"""The browser page's first visit over a slow link: headless Chromium throttled to 1.6 Mbit/s down,
750 kbit/s up and 150 ms latency (Chrome's "Slow 4G" preset), in a fresh profile each time. Prints,
as medians over the runs, the time from the start of loading to the first picture of the main
screen, the bytes the server sent by then, and the bytes it sent in all once the page says it works
offline (the service worker's copies included), beside the size of the page's files. Checks nothing.

Usage: page_load.py PAGE_DIR [RUNS]
"""
import functools
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import drive_page  # noqa: E402


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, counter, *args, **kwargs):
        self.counter = counter
        super().__init__(*args, **kwargs)

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        with self.counter["lock"]:
            self.counter["bytes"] += len(data)

    def log_message(self, *args):
        pass


def page_size(folder):
    total = 0
    for root, _, names in os.walk(folder):
        for name in names:
            if not name.endswith((".md", ".cmake", "Makefile")) and "CMakeFiles" not in root:
                total += os.path.getsize(os.path.join(root, name))
    return total


def one_visit(folder):
    counter = {"bytes": 0, "lock": threading.Lock()}
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CountingHandler, counter, directory=folder))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as downloads:
        browser = drive_page.Browser(downloads)
        try:
            # Throttling holds for the page's target, which a blank page makes first.
            browser.open(f"http://127.0.0.1:{httpd.server_address[1]}/kovgraph.webmanifest")
            browser.cdp("Network.enable")
            browser.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                        "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8})
            counter["bytes"] = 0
            browser.open(f"http://127.0.0.1:{httpd.server_address[1]}/index.html")
            ready = drive_page.wait_until("the main screen", lambda: browser.run(
                "return window.kovgraphPage.firstFrameMs;"), 60)
            at_first_picture = counter["bytes"]
            drive_page.wait_until("the page kept offline", lambda: browser.run("return window.kovgraphPage.offline;"), 60)
            time.sleep(1)  # the worker's last copies
            return ready, at_first_picture, counter["bytes"]
        finally:
            browser.close()
            httpd.shutdown()
            httpd.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1])
        return 2
    folder = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    visits = [one_visit(folder) for _ in range(runs)]
    size = page_size(folder)
    print(f"page files: {size / 1024:.1f} KiB")
    print(f"first picture: {statistics.median(v[0] for v in visits):.0f} ms "
          f"(runs: {', '.join(f'{v[0]:.0f}' for v in visits)})")
    print(f"sent by the first picture: {statistics.median(v[1] for v in visits) / 1024:.1f} KiB")
    first_visit = statistics.median(v[2] for v in visits)
    print(f"sent in the first visit: {first_visit / 1024:.1f} KiB, {first_visit / size:.2f}x the page's files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
