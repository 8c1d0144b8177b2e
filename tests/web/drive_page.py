#!/usr/bin/env python3
"""Drives the browser page in headless Chromium through chromedriver (plain WebDriver over HTTP,
nothing but the standard library) and checks it against kovgraph-replay: every screenshot the
page's Screenshot button downloads must have the pixels of the replay's shot after the same keys.

Usage: drive_page.py PAGE_DIR REPLAY EXAMPLES_DIR WORK_DIR
Exit status 0 when every check passes, 1 on a failed check, 77 when Chromium cannot be started.
"""
import functools
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

# WebDriver's codes for the keys without a character.
KEYS = {"Enter": "\ue007", "Esc": "\ue00c", "Space": " ", "Left": "\ue012", "Up": "\ue013",
        "Right": "\ue014", "Down": "\ue015", "PgUp": "\ue00e", "PgDn": "\ue00f", "Home": "\ue011",
        "End": "\ue010"}
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
SHOT_NAME = re.compile(r"^kovgraph-\d{8}-\d{6}\.png$")


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(what, condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


class Browser:
    """One chromedriver session of headless Chromium."""

    def __init__(self, downloads):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", f"--port={self.port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        wait_until("chromedriver", self._ready, 20)
        options = {"args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,960",
                            "--no-first-run", "--disable-extensions", "--disable-background-networking"],
                   "prefs": {"download.default_directory": downloads, "download.prompt_for_download": False}}
        if os.path.exists("/usr/bin/chromium"):
            options["binary"] = "/usr/bin/chromium"
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options}}})
        self.session = f"/session/{answer['sessionId']}"
        self.call("POST", f"{self.session}/goog/cdp/execute",
                  {"cmd": "Browser.setDownloadBehavior",
                   "params": {"behavior": "allow", "downloadPath": downloads}})

    def _ready(self):
        try:
            return self.call("GET", "/status").get("ready")
        except (OSError, Failure):
            return False

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise Failure(f"WebDriver {method} {path}: {error.read().decode(errors='replace')[:500]}")

    def run(self, script, *args):
        return self.call("POST", f"{self.session}/execute/sync", {"script": script, "args": list(args)})

    def element(self, selector):
        found = self.call("POST", f"{self.session}/element", {"using": "css selector", "value": selector})
        if not isinstance(found, dict) or ELEMENT not in found:
            raise Failure(f"no element {selector}: {found}")
        return found[ELEMENT]

    def send(self, selector, text):
        self.call("POST", f"{self.session}/element/{self.element(selector)}/value", {"text": text})

    def click(self, selector):
        self.call("POST", f"{self.session}/element/{self.element(selector)}/click", {})

    def close(self):
        try:
            self.call("DELETE", self.session)
        finally:
            self.driver.terminate()
            self.driver.wait(10)


class Server:
    """The page's folder over HTTP on the loopback address, as `python3 -m http.server` serves it."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"

    def close(self):
        self.httpd.shutdown()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def same_pixels(first, second):
    """Whether two PNGs have the same size and the same colour at every pixel (ImageMagick)."""
    sizes = [subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True,
                            check=True).stdout for path in (first, second)]
    if sizes[0] != sizes[1]:
        return False, f"sizes differ: {sizes[0]} and {sizes[1]}"
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return result.returncode == 0, f"{result.stderr.strip()} pixels differ"


class Session:
    """The page and the replay runner, given the same keys from the start."""

    def __init__(self, browser, replay, folder, work):
        self.browser = browser
        self.replay = replay
        self.folder = folder  # the replay's current directory: the same recordings as the page's
        self.work = work
        self.downloads = os.path.join(work, "downloads")
        self.script = []
        self.failures = []
        self.replay_beeps = 0  # the bells of the replay's last run

    def keys(self, *names):
        self.browser.send("#screen", "".join(KEYS.get(name, name) for name in names))
        self.script.append("key " + " ".join(names))

    def type(self, text):
        self.browser.send("#screen", text)
        self.script.append("type " + text)

    def page_shot(self, name):
        before = len(self.browser.run("return window.kovgraphPage.shots;"))
        self.browser.click("#screenshot")
        names = wait_until("the screenshot", lambda: self.browser.run(
            "return window.kovgraphPage.shots;")[before:])
        downloaded = os.path.join(self.downloads, names[0])
        wait_until(f"the download of {names[0]}", lambda: os.path.exists(downloaded))
        if not SHOT_NAME.match(names[0]):
            self.failures.append(f"{name}: the screenshot is named {names[0]}")
        target = os.path.join(self.work, f"page-{name}.png")
        shutil.move(downloaded, target)
        return target

    def replay_shot(self, name):
        out = os.path.join(self.work, "replay")
        script = "\n".join(self.script + [f"shot {name}"]) + "\n"
        events = subprocess.run([self.replay, "--out", out, "-"], input=script, text=True, cwd=self.folder,
                                check=True, capture_output=True).stdout
        self.replay_beeps = events.splitlines().count("beep")
        return os.path.join(out, f"{name}.png")

    def check(self, name, size=None):
        """The page's screenshot now equals the replay's shot after the same keys."""
        page = self.page_shot(name)
        replayed = self.replay_shot(name)
        same, why = same_pixels(page, replayed)
        if not same:
            self.failures.append(f"{name}: the page's screenshot is not the replay's shot ({why})")
        if size is not None:
            got = subprocess.run(["identify", "-format", "%wx%h", page], capture_output=True, text=True).stdout
            if got != size:
                self.failures.append(f"{name}: the screenshot is {got}, not {size}")
        print(f"{'ok' if same else 'FAILED'}: {name}")
        return page


def recording_fixture(examples, path, caption):
    """A recording that none of the examples is: FAST2V's samples under another caption."""
    with open(os.path.join(examples, "FAST2V.KOV"), "rb") as source:
        lines = source.read().split(b"\r\n")
    lines[4] = caption.encode()
    with open(path, "wb") as target:
        target.write(b"\r\n".join(lines))


def drive(page_dir, replay, examples, work):
    folder = os.path.join(work, "folder")
    given = os.path.join(work, "given")
    os.makedirs(folder)
    os.makedirs(given)
    os.makedirs(os.path.join(work, "downloads"))
    for name in os.listdir(examples):
        if name.upper().endswith(".KOV"):
            shutil.copy(os.path.join(examples, name), folder)
    # Given to the page's file input: a recording under a lower-case name, and a file that is no
    # recording, which the page must leave out of the program's folder.
    recording_fixture(examples, os.path.join(given, "myrun.kov"), "Opened through the page")
    shutil.copy(os.path.join(given, "myrun.kov"), folder)
    with open(os.path.join(given, "notes.txt"), "w") as notes:
        notes.write("not a recording\n")

    server = Server(page_dir)
    try:
        browser = Browser(os.path.join(work, "downloads"))
    except Failure as failure:
        server.close()
        print(f"skipped: headless Chromium could not be started ({failure})")
        return 77
    try:
        session = Session(browser, replay, folder, work)
        browser.call("POST", f"{browser.session}/url", {"url": server.url + "index.html"})
        ready = wait_until("the main screen", lambda: browser.run("return window.kovgraphPage.firstFrameMs;"))
        print(f"first picture {ready:.0f} ms after the page began to load")

        session.check("main-screen")
        # Idle on the main menu the program sleeps until an event, with no timer, and draws nothing.
        frames = browser.run("return window.kovgraphPage.frames;")
        time.sleep(1)
        idle = browser.run("return [Module.kovgraphSleep, window.kovgraphPage.frames];")
        if idle != [-1, frames]:
            session.failures.append(f"idle on the main menu the program waits for {idle[0]} ms and drew "
                                    f"{idle[1] - frames} pictures in a second")
        session.keys("Right", "Enter", "Enter")
        session.type("fast2v")
        session.keys("Enter", "Y", "Space", "Down", "Down", "Enter")
        graph = session.check("fast2v-100-samples", size="640x480")
        session.keys("Right")
        moved = session.check("fast2v-moved-right", size="640x480")
        if same_pixels(graph, moved)[0]:
            session.failures.append("Right left the graph's window where it was")

        browser.send("#open", os.path.join(given, "myrun.kov") + "\n" + os.path.join(given, "notes.txt"))
        folder_names = wait_until("the given recording in the page's folder", lambda: (
            names if "myrun.kov" in (names := browser.run("return Module.FS.readdir('.');")) else None))
        if "notes.txt" in folder_names:
            session.failures.append("a file that is no recording was put in the program's folder")
        # Back to the menu, and the given recording through the dialogs by its name in capitals.
        session.keys("q")
        session.keys("Right", "Enter", "Enter")
        session.type("MYRUN")
        session.keys("Enter", "Y")
        session.check("myrun-summary")
        session.keys("Space", "Down", "Down", "Enter")
        session.check("myrun-graph", size="640x480")

        # Every request the page made, the program's own files included, went to the page's server.
        fetched = browser.run("return performance.getEntriesByType('resource').map(e => e.name);")
        # A name that no recording has: the missing-file box, shown for a pause, with the bell.
        session.keys("q")
        session.keys("Right", "Enter", "Enter")
        session.type("nothere")
        session.keys("Enter", "Y")
        session.check("missing-file")
        bells = browser.run("return window.kovgraphPage.bells;")
        print(f"bells: page {bells}, replay {session.replay_beeps}")
        if bells["sound"] + bells["visual"] != session.replay_beeps:
            session.failures.append(f"the page rang {bells}, the replay {session.replay_beeps} bells")

        # Dropped files land in the folder as well, several at once, under their own names.
        browser.run("""
            const transfer = new DataTransfer();
            for (const name of arguments[0]) transfer.items.add(new File([arguments[1]], name));
            document.dispatchEvent(new DragEvent("drop", {dataTransfer: transfer, bubbles: true}));
        """, ["Dropped.KOV", "second.kov", "picture.png"], "not read by this check")
        folder_names = wait_until("the dropped recordings in the page's folder", lambda: (
            names if "second.kov" in (names := browser.run("return Module.FS.readdir('.');")) else None))
        for name, wanted in (("Dropped.KOV", True), ("second.kov", True), ("picture.png", False)):
            if (name in folder_names) != wanted:
                session.failures.append(f"dropping {name} {'left it out of' if wanted else 'put it in'} the folder")

        # The page's calls into the program: the names its folder's files are typed by, and a
        # recording opened in one step, which must end on the graph that --graph gives.
        typed = browser.run("return Module.kovgraphTypedNames(arguments[0]);",
                            ["Capacitor-charge-2026.kov", "FAST2V.KOV", "notes.txt"])
        if typed != ["CAPACI~1", "FAST2V", ""]:
            session.failures.append(f"kovgraph_typed_names gave {typed!r}")
        refused = browser.run("return Module.kovgraphOpenRecording('picture.png');")
        if not refused:
            session.failures.append("kovgraph_open_recording took picture.png")
        opened = browser.run("return Module.kovgraphOpenRecording('myrun.kov');")
        if opened:
            session.failures.append(f"kovgraph_open_recording refused myrun.kov: {opened}")
        # A screenshot is taken at the program's next wait with no key waiting, which may come
        # before the set-up's last one; the set-up takes a few frames.
        time.sleep(2)
        page = session.page_shot("one-step")
        out = os.path.join(work, "replay-one-step")
        subprocess.run([replay, "--graph", "MYRUN", "--out", out], cwd=folder, check=True, capture_output=True)
        same, why = same_pixels(page, os.path.join(out, "MYRUN.png"))
        if not same:
            session.failures.append(f"the recording opened in one step: not --graph's picture ({why})")
        print(f"{'ok' if same else 'FAILED'}: one step to the graph of myrun.kov")

        foreign = [url for url in fetched if not url.startswith(server.url)]
        if foreign:
            session.failures.append(f"unexpected requests: {foreign}")
        ended = browser.run("return window.kovgraphPage.endedWith;")
        if ended:
            session.failures.append(f"the program ended: {ended}")
    finally:
        browser.close()
        server.close()

    for failure in session.failures:
        print("FAILED:", failure)
    return 1 if session.failures else 0


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[-2])
        return 2
    page_dir, replay, examples, work = (os.path.abspath(path) for path in sys.argv[1:])
    try:
        return drive(page_dir, replay, examples, work)
    except Failure as failure:
        print("FAILED:", failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
