#!/usr/bin/env python3
"""The browser page's first visit over a slow link: a server that sends at 1.6 Mbit/s in all (one
link shared by every connection) and answers each request 150 ms late, to headless Chromium in a
fresh profile each time. The server does the throttling, so that the service worker's requests,
which Chromium's own throttling leaves out, pay for the link too. Prints,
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


LATENCY_S = 0.150
BYTES_PER_S = 1.6e6 / 8
CHUNK = 16 * 1024


class SlowLinkHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, link, *args, **kwargs):
        self.link = link
        super().__init__(*args, **kwargs)

    def send_head(self):
        time.sleep(LATENCY_S)
        return super().send_head()

    def copyfile(self, source, outputfile):
        while chunk := source.read(CHUNK):
            with self.link["lock"]:
                now = time.monotonic()
                self.link["free_at"] = max(now, self.link["free_at"]) + len(chunk) / BYTES_PER_S
                self.link["bytes"] += len(chunk)
                wait = self.link["free_at"] - now
            time.sleep(wait)
            outputfile.write(chunk)

    def log_message(self, *args):
        pass


def page_size(folder):
    total = 0
    for root, _, names in os.walk(folder):
        for name in names:
            if not name.endswith((".md", ".cmake", "Makefile", ".gz", ".br")) and "CMakeFiles" not in root:
                total += os.path.getsize(os.path.join(root, name))
    return total


def one_visit(folder):
    counter = {"bytes": 0, "free_at": 0.0, "lock": threading.Lock()}
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(SlowLinkHandler, counter, directory=folder))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as downloads:
        browser = drive_page.Browser(downloads)
        try:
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
