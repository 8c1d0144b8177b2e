#!/usr/bin/env python3
"""Drives the browser page in headless Chromium through chromedriver (plain WebDriver over HTTP,
nothing but the standard library) and checks it against kovgraph-replay: every screenshot the
page's Screenshot button downloads must have the pixels of the replay's shot after the same keys.

Beyond the pixels it checks the page as an installable web app: its manifest, the page started
again with its server gone, narrow touch screens and their key bar, the keyboard alone, the
text mirror for screen readers (the replay's .txt rows) and axe-core's accessibility rules.

Usage: drive_page.py PAGE_DIR REPLAY EXAMPLES_DIR WORK_DIR AXE_JS LIGHTHOUSE
Exit status 0 when every check passes, 1 on a failed check, 77 when Chromium cannot be started.
"""
import functools
import http.server
import json
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
from fractions import Fraction

import overview_checks
import pointer_checks
import reading_checks
import zoom_checks
from same_pixels import same_pixels

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import png_shrink  # noqa: E402

# WebDriver's codes for the keys without a character.
KEYS = {"Enter": "\ue007", "Esc": "\ue00c", "Space": " ", "Left": "\ue012", "Up": "\ue013",
        "Right": "\ue014", "Down": "\ue015", "PgUp": "\ue00e", "PgDn": "\ue00f", "Home": "\ue011",
        "End": "\ue010", "Tab": "\ue004", "F6": "\ue036"}
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The key bar's buttons by the key each gives (KeyboardEvent.key).
BAR_KEYS = {"Enter": "Enter", "Esc": "Escape", "Left": "ArrowLeft", "Up": "ArrowUp", "Right": "ArrowRight",
            "Down": "ArrowDown", "PgUp": "PageUp", "PgDn": "PageDown", "Home": "Home", "End": "End"}
PROBES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_probes.js")
# Box drawing, blocks and shades, geometric shapes, arrows and the symbols of code page 437's low half:
# what frames the screen rather than says something.
FRAMES = re.compile("[\u2500-\u259f\u25a0-\u25ff\u2190-\u21ff\u263a-\u266b]")
SHOT_NAME = re.compile(r"^kovgraph-\d{8}-\d{6}(-\d+)?\.png$")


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


def settled_count(browser, expression, quiet=0.5, seconds=20.0):
    """The length of the page's list `expression` once it has not grown for `quiet` seconds."""
    deadline = time.monotonic() + seconds
    count, since = None, time.monotonic()
    while time.monotonic() < deadline:
        now = len(browser.run(f"return {expression};"))
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return count
        time.sleep(0.05)
    raise Failure(f"{expression} kept growing for {seconds} s")


class Browser:
    """One chromedriver session of headless Chromium."""

    def __init__(self, downloads):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", f"--port={self.port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        wait_until("chromedriver", self._ready, 20)
        # A profile of its own each time: nothing kept from an earlier run (service workers,
        # storage) and nothing of the user's. The sandbox cannot start as root, and only then
        # is it left out.
        self.profile = tempfile.mkdtemp(prefix="kovgraph-chromium-")
        args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-extensions",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={self.profile}", "--window-size=1280,960"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        options = {"args": args,
                   "prefs": {"download.default_directory": downloads, "download.prompt_for_download": False}}
        if os.path.exists("/usr/bin/chromium"):
            options["binary"] = "/usr/bin/chromium"
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options}}})
        self.session = f"/session/{answer['sessionId']}"
        self.call("POST", f"{self.session}/goog/cdp/execute",
                  {"cmd": "Browser.setDownloadBehavior",
                   "params": {"behavior": "allow", "downloadPath": downloads}})
        # The test's probes (window.kovgraphPage) go into every page before its own script runs.
        with open(PROBES, encoding="utf-8") as probes:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": probes.read()})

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

    def cdp(self, command, parameters=None):
        return self.call("POST", f"{self.session}/goog/cdp/execute", {"cmd": command, "params": parameters or {}})

    def open(self, url):
        self.call("POST", f"{self.session}/url", {"url": url})

    def press(self, *names):
        """Keys typed wherever the focus is, as a keyboard types them."""
        actions = []
        for name in names:
            value = KEYS.get(name, name)
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.call("POST", f"{self.session}/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def tap(self, selector):
        """A finger's tap on the element's centre."""
        origin = {ELEMENT: self.element(selector)}
        self.call("POST", f"{self.session}/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "origin": origin, "x": 0, "y": 0},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", f"{self.session}/actions")

    def focused(self):
        return self.run("return document.activeElement && document.activeElement.id;")

    def close(self):
        try:
            self.call("DELETE", self.session)
        finally:
            self.driver.terminate()
            self.driver.wait(10)
            shutil.rmtree(self.profile, ignore_errors=True)


class Server:
    """The page's folder over HTTP on the loopback address, as `python3 -m http.server` serves it."""

    def __init__(self, folder):
        self.answers = []  # (path, status) of every request
        handler = functools.partial(Quiet, self.answers, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.closed = False

    def close(self):
        """Stops answering and frees the port: the page's server is gone."""
        if not self.closed:
            self.closed = True
            self.httpd.shutdown()
            self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def __init__(self, answers, *args, **kwargs):
        self.answers = answers
        super().__init__(*args, **kwargs)

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        self.answers.append(("bytes", len(data)))

    def log_request(self, code="-", size="-"):
        self.answers.append((self.path, int(code) if str(code).isdigit() else code))

    def log_message(self, *args):
        pass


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
        names = wait_until(f"the screenshot of {name}", lambda: self.browser.run(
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

    def tap(self, *names):
        """Taps on the key bar's keys, as a finger on a touch screen."""
        for name in names:
            self.browser.tap(f'#keybar button[data-key="{BAR_KEYS.get(name, name.lower())}"]')
        self.script.append("key " + " ".join(names))

    def check_mirror(self, name):
        """The page's text mirror holds the rows of the replay's last shot NAME.txt."""
        with open(os.path.join(self.work, "replay", f"{name}.txt"), encoding="utf-8") as shot:
            lines = shot.read().split("\n")
        rows = lines[2:27] if lines[0] == "mode 0" else [
            json.loads(line[line.index('"'):]) for line in lines if line.startswith(("text ", "print "))]
        # The screen's words, row by row: no frame, shadow or block character, no empty row.
        wanted = [words for row in rows if (words := " ".join(FRAMES.sub(" ", row).split()))]
        shown = self.browser.run("return Array.from(document.querySelectorAll('#mirror > div'), d => d.textContent);")
        if shown != wanted:
            differing = [i + 1 for i in range(max(len(shown), len(wanted)))
                         if i >= len(shown) or i >= len(wanted) or shown[i] != wanted[i]]
            self.failures.append(f"{name}: the text mirror differs from the shot's text in rows {differing[:8]}")
        framed = [row for row in shown if FRAMES.search(row)]
        if framed:
            self.failures.append(f"{name}: the text mirror holds frame characters: {framed[:3]}")
        print(f"{'ok' if shown == wanted and not framed else 'FAILED'}: the text mirror of {name}")

    def check_presented(self, name, pictures=1):
        """After `pictures` more pictures, each drawn only where it changed, the visible canvas
        holds what the whole picture drawn afresh gives."""
        frames = self.browser.run("return window.kovgraphPage.frames;")
        wait_until(f"{pictures} more pictures of {name}",
                   lambda: self.browser.run("return window.kovgraphPage.frames;") >= frames + pictures, 5)
        differing = self.browser.run("return window.kovgraphPage.pixelsUnlikeWholeRedraw();")
        if differing:
            self.failures.append(f"{name}: {differing} pixels of the visible canvas are not the whole picture's")
        print(f"{'ok' if not differing else 'FAILED'}: the visible canvas of {name} is the whole picture's")

    def check_one_step(self, typed, name, replay_folder):
        """The page went in one step to the graph of `name`, the picture `--graph TYPED` makes."""
        wait_until(f"the graph of {name}", lambda: self.browser.run(
            "return document.title;").upper().startswith(typed + ".KOV"))
        page = self.page_shot(f"one-step-{name}")
        out = os.path.join(self.work, "replay-graph")
        subprocess.run([self.replay, "--graph", typed, "--out", out], cwd=replay_folder, check=True,
                       capture_output=True)
        same, why = same_pixels(page, os.path.join(out, f"{typed}.png"))
        if not same:
            self.failures.append(f"opened in one step, {name} is not --graph {typed}'s picture ({why})")
        print(f"{'ok' if same else 'FAILED'}: {name} opened in one step")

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


def check_accessibility(browser, axe_source, where, failures):
    """axe-core's rules, run inside the page: no violation."""
    if not browser.run("return typeof window.axe === 'object';"):
        browser.run(axe_source + "\n;return true;")
    found = browser.call("POST", f"{browser.session}/execute/async", {"script": """
        const done = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ["violations"]}).then(
            (result) => done(result.violations.map((v) => v.id + " (" + v.impact + "): " +
                v.nodes.map((n) => n.target.join(" ")).join(", "))),
            (error) => done(["axe failed: " + error]));
    """, "args": []})
    for violation in found:
        failures.append(f"axe-core on {where}: {violation}")
    print(f"{'ok' if not found else 'FAILED'}: axe-core on {where}")


# Pages whose screen is no whole multiple of the picture, at awkward device pixel ratios: (CSS
# width, height, ratio, the canvas's device pixels there). 1280x791 puts the status line on a row
# of its own and leaves a screen of 1004x753 CSS pixels.
PARTIAL_REDRAW_PAGES = (
    (1280, 791, 1, (1004, 753)),
    (1366, 768, 1.25, (1216, 912)),
    (1280, 800, 1.5, (1524, 1143)),
    (1200, 800, 1.75, (1696, 1272)),
)


def check_partial_redraws(session, failures):
    """On each page of PARTIAL_REDRAW_PAGES, a page of the graph down and back up, each drawn only
    where it changed, leaves the visible canvas as the whole picture drawn afresh gives it."""
    browser = session.browser
    for width, height, ratio, canvas in PARTIAL_REDRAW_PAGES:
        where = f"{width}x{height} CSS pixels at ratio {ratio}"
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        wait_until(f"the page at {where}", lambda: browser.run(
            "return [window.innerWidth, window.innerHeight, devicePixelRatio];") == [width, height, ratio], 5)
        time.sleep(0.3)
        shown = tuple(browser.run("const s = document.getElementById('screen'); return [s.width, s.height];"))
        if shown != canvas:
            failures.append(f"at {where} the canvas is {shown[0]}x{shown[1]}, not the {canvas[0]}x{canvas[1]} "
                            "this check is for")
        for key in ("PgDn", "PgUp"):
            frames = browser.run("return window.kovgraphPage.frames;")
            session.keys(key)
            wait_until(f"the graph after {key} at {where}",
                       lambda: browser.run("return window.kovgraphPage.frames;") > frames, 5)
            time.sleep(0.3)
            differing = browser.run("return window.kovgraphPage.pixelsUnlikeWholeRedraw();")
            if differing:
                failures.append(f"after {key} at {where}, {differing} pixels of the visible canvas "
                                "are not the whole picture's")
            print(f"{'ok' if not differing else 'FAILED'}: the visible canvas after {key} at {where}")
        check_shrunk_by_area(session, where, failures)
    browser.cdp("Emulation.clearDeviceMetricsOverride")


def check_shrunk_by_area(session, where, failures, block=(300, 200, 96, 64)):
    """A block of the visible canvas holds the program's screenshot shrunk by exact area averaging
    (each device pixel the mean of the part of the picture it covers, rounded to nearest)."""
    shot = session.page_shot(f"shrunk at {where}")
    # As 8-bit RGB, the one PNG form the averaging's reader takes.
    subprocess.run(["convert", shot, "-depth", "8", "PNG24:" + shot + ".rgb.png"], check=True)
    picture_width, picture_height, rows = png_shrink.read_png(shot + ".rgb.png")
    left, top, width, height = block
    screen = session.browser.run("""const s = document.getElementById('screen');
        const d = s.getContext('2d').getImageData(arguments[0], arguments[1], arguments[2], arguments[3]).data;
        return [s.width, s.height, Array.from(d)];""", left, top, width, height)
    across = png_shrink.shares(picture_width, screen[0])
    down = png_shrink.shares(picture_height, screen[1])
    covered = Fraction(picture_width * picture_height, screen[0] * screen[1])
    wrong = 0
    for y in range(top, top + height):
        for x in range(left, left + width):
            at = ((y - top) * width + (x - left)) * 4
            for channel in range(3):
                mean = sum(a * b * rows[row][column][channel] for row, b in down[y] for column, a in across[x]) / covered
                if screen[2][at + channel] != int(mean + Fraction(1, 2)):
                    wrong += 1
                    break
    if wrong:
        failures.append(f"at {where}, {wrong} pixels of the visible canvas are not the picture's mean over them")
    print(f"{'ok' if not wrong else 'FAILED'}: the visible canvas at {where} is the picture shrunk by area")


def check_zoomed(browser, failures):
    """At 200% and 400% zoom of a 1280x800 window (640x400 and 320x200 CSS pixels at ratio 2 and 4)
    the toolbar and the whole screen, its menu bar and help line, show without scrolling."""
    for width, height, ratio in ((640, 400, 2), (320, 200, 4)):
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        wait_until(f"the page at {width}x{height}", lambda: browser.run("return window.innerWidth;") == width)
        time.sleep(0.3)
        shown = browser.run("""window.scrollTo(0, 0);
            const toolbar = document.getElementById('toolbar').getBoundingClientRect();
            const screen = document.getElementById('screen').getBoundingClientRect();
            return {toolbar: toolbar.top >= 0 && toolbar.bottom <= screen.top + 0.5,
                    screen: screen.height > 0 && screen.bottom <= window.innerHeight + 0.5};""")
        if shown != {"toolbar": True, "screen": True}:
            failures.append(f"at {width}x{height} CSS pixels, ratio {ratio}, shown together: {shown}")
        print(f"at {width}x{height}, ratio {ratio}: {shown}")


def check_fits(browser, width, height, failures):
    """At width by height CSS pixels nothing scrolls sideways and every control is on screen."""
    browser.cdp("Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
    browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    wait_until(f"the page at {width}x{height}", lambda: browser.run("return window.innerWidth;") == width)
    time.sleep(0.3)
    fit = browser.run("""
        const width = window.innerWidth;
        const outside = Array.from(document.querySelectorAll("button, #status, #screen"))
            .filter((e) => e.offsetParent !== null)
            .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > width + 0.5 || r.width <= 0; })
            .map((e) => e.id || e.textContent);
        const screen = document.getElementById("screen").getBoundingClientRect();
        return {scroll: document.documentElement.scrollWidth, width, outside,
                keybar: getComputedStyle(document.getElementById("keybar")).display,
                screen: [screen.width, screen.height],
                small: Array.from(document.querySelectorAll("button")).filter((b) => b.offsetParent !== null)
                    .filter((b) => b.getBoundingClientRect().height < 44).map((b) => b.id || b.textContent)};
    """)
    what = f"at {width}x{height}"
    if fit["scroll"] > fit["width"]:
        failures.append(f"{what} the page is {fit['scroll']} CSS pixels wide")
    if fit["outside"]:
        failures.append(f"{what} off screen or without width: {fit['outside']}")
    if fit["keybar"] == "none":
        failures.append(f"{what} on a touch screen there is no key bar")
    small = fit.pop("small")
    if small:
        failures.append(f"{what} on a touch screen these buttons are under 44 px tall: {small}")
    screen_width, screen_height = fit["screen"]
    if screen_width < width - 2 or abs(screen_width * 3 - screen_height * 4) > 4:
        failures.append(f"{what} the screen is {screen_width:.0f}x{screen_height:.0f}, not the width at 4:3")
    print(f"{what}: {fit}")


def folder_list(browser):
    """The page's list of its folder: each entry's data by its file name."""
    return {entry["name"]: entry for entry in browser.run(
        "return Array.from(document.querySelectorAll('#folder-list li'), (item) => ({...item.dataset}));")}


def listed_origin(browser, name):
    return folder_list(browser).get(name, {}).get("origin")


def click_in_list(browser, name, label):
    browser.run("""const item = Array.from(document.querySelectorAll('#folder-list li'))
                       .find((i) => i.dataset.name === arguments[0]);
                   Array.from(item.querySelectorAll('button')).find((b) => b.textContent === arguments[1]).click();""",
                name, label)


def check_folder(session, server, given, examples, failures):
    """The page's folder: a user's recording in place of the example of its name, a long name
    listed under its short name and opened from the list in one step, files that are no
    recordings listed with the reason, the list kept over a reload until a file is removed."""
    browser = session.browser
    mine = os.path.join(session.work, "mine")  # the replay's folder for the user's files
    os.makedirs(mine)
    for name in os.listdir(examples):
        if name.upper().endswith(".KOV") and name != "FAST2V.KOV":
            shutil.copy(os.path.join(examples, name), mine)
    recording_fixture(examples, os.path.join(given, "Fast2V.Kov"), "The user's own FAST2V")
    recording_fixture(examples, os.path.join(given, "a long recording name.kov"), "Under a long name")
    for name in ("Fast2V.Kov", "a long recording name.kov"):
        shutil.copy(os.path.join(given, name), mine)
    with open(os.path.join(given, "BINARY.KOV"), "wb") as binary:
        binary.write(bytes(range(256)) * 4)

    browser.send("#open", os.path.join(given, "Fast2V.Kov"))
    session.check_one_step("FAST2V", "Fast2V.Kov", mine)
    listed = folder_list(browser)
    if listed.get("Fast2V.Kov", {}).get("origin") != "yours" or "FAST2V.KOV" in listed:
        failures.append(f"the user's Fast2V.Kov beside the example is listed as {listed}")

    browser.send("#open", os.path.join(given, "a long recording name.kov") + "\n" + os.path.join(given, "BINARY.KOV"))
    long_name = wait_until("the long-named recording in the list", lambda: folder_list(browser).get(
        "a long recording name.kov"))
    typed = long_name["typed"]
    if "~" not in typed or len(typed) > 8:
        failures.append(f"the long-named recording is listed as {typed!r}, not its short name")
    binary = wait_until("BINARY.KOV in the list", lambda: folder_list(browser).get("BINARY.KOV"))
    if "header" not in str(binary.get("reason")) or "BINARY.KOV" in browser.run("return Module.FS.readdir('.');"):
        failures.append(f"BINARY.KOV, binary data, is listed as {binary}")
    # Back to the main menu, and the long-named recording from the list in one step.
    wait_until("the long-named recording's graph", lambda: browser.run("return document.title;").startswith(typed))
    session.keys("q")
    wait_until("the main menu", lambda: browser.run("return document.title;") == "kovgraph")
    click_in_list(browser, "a long recording name.kov", typed)
    session.check_one_step(typed, "a long recording name.kov", mine)

    # The list survives a reload; a removed file is gone after one.
    started = start_page(browser, server.url + "index.html")
    listed = folder_list(browser)
    # The case twins kept both, each under a name of its own; the 120 MB one costs the start nothing.
    twins = [listed.get(name, {}).get("typed") for name in ("TWIN.KOV", "twin.kov")]
    if None in twins or twins[0] == twins[1]:
        failures.append(f"after a reload twin.kov and TWIN.KOV are listed as {twins}")
    if started > 500:
        failures.append(f"with a 120 MB recording kept, the page started after {started:.0f} ms")
    print(f"after a reload: the case twins typed as {twins}, the first picture after {started:.0f} ms")
    for name in ("Fast2V.Kov", "a long recording name.kov", "myrun.kov"):
        if listed.get(name, {}).get("origin") != "yours":
            failures.append(f"after a reload {name} is listed as {listed.get(name)}")
    click_in_list(browser, "a long recording name.kov", "Remove")
    # A removal can be undone for a while.
    browser.run("document.querySelector('#status button').click();")
    if folder_list(browser).get("a long recording name.kov", {}).get("origin") != "yours":
        failures.append("Undo did not put back the removed recording")
    click_in_list(browser, "a long recording name.kov", "Remove")
    click_in_list(browser, "Fast2V.Kov", "Remove")
    start_page(browser, server.url + "index.html")
    listed = folder_list(browser)
    in_folder = browser.run("return Module.FS.readdir('.');")
    if "a long recording name.kov" in listed or "a long recording name.kov" in in_folder:
        failures.append("a removed recording is still there after a reload")
    if listed.get("FAST2V.KOV", {}).get("origin") != "example" or "Fast2V.Kov" in in_folder:
        failures.append(f"with the user's Fast2V.Kov removed, the example is listed as {listed.get('FAST2V.KOV')}")
    print("ok: the page's folder" if not failures else "the page's folder checked")


def check_kept_names(session, server, given, examples, failures):
    """Short names stay with their recordings: three long names listed as FIELDT~1 to ~3 (the
    replay's names for a folder of the same files), run 1 removed, and FIELDT~2 typed in the
    dialog still opens run 2 and FIELDT~3 run 3, before and after a reload, while FIELDT~1, now
    no one's, opens nothing."""
    browser = session.browser
    runs = [f"Field trip 2026 run {n}.kov" for n in (1, 2, 3)]
    every = os.path.join(session.work, "field-trip")  # the replay's folder of the three
    os.makedirs(every)
    pictures = {}  # each run's graph, as --graph FIELDT~N draws it there
    # Three recordings whose graphs differ everywhere, not only in their names.
    for n, (name, source) in enumerate(zip(runs, ("FAST2V.KOV", "REF1V5.KOV", "TIMED20V.KOV")), 1):
        shutil.copy(os.path.join(examples, source), os.path.join(given, name))
        shutil.copy(os.path.join(given, name), every)
        out = os.path.join(session.work, f"field-trip-{n}")
        subprocess.run([session.replay, "--graph", f"FIELDT~{n}", "--out", out], cwd=every, check=True,
                       capture_output=True)
        pictures[name] = os.path.join(out, f"FIELDT~{n}.png")

    def typed_names():
        listed = folder_list(browser)
        return [listed.get(name, {}).get("typed") for name in runs]

    # Given together (the first opens in one step, as --graph FIELDT~1 in the replay's folder).
    browser.send("#open", "\n".join(os.path.join(given, name) for name in runs))
    session.check_one_step("FIELDT~1", runs[0], every)
    fresh = wait_until("the three runs listed", lambda: (t if None not in (t := typed_names()) else None))
    if fresh != ["FIELDT~1", "FIELDT~2", "FIELDT~3"]:
        failures.append(f"the three runs given together are listed as {fresh}")
    browser.send("#screen", "q")
    wait_until("the main menu", lambda: browser.run("return document.title;") == "kovgraph")
    click_in_list(browser, runs[0], "Remove")

    def open_typed(typed, name, when):
        browser.send("#screen", KEYS["Right"] + KEYS["Enter"] + KEYS["Enter"])
        time.sleep(0.3)
        browser.send("#screen", typed.lower() + KEYS["Enter"] + "Y" + KEYS["Space"] + KEYS["Enter"])
        wait_until(f"the graph of {typed}", lambda: browser.run("return document.title;").startswith(typed + ".KOV"))
        same, why = same_pixels(session.page_shot(f"typed-{typed}-{when}"), pictures[name])
        if not same:
            failures.append(f"{when}, {typed} typed in the dialog is not the graph of {name} ({why})")
        print(f"{'ok' if same else 'FAILED'}: {when}, {typed} typed opens {name}")
        browser.send("#screen", "q")
        wait_until("the main menu", lambda: browser.run("return document.title;") == "kovgraph")

    for when in ("with run 1 removed", "after a reload"):
        kept = typed_names()[1:]
        if kept != ["FIELDT~2", "FIELDT~3"]:
            failures.append(f"{when} runs 2 and 3 are listed as {kept}")
        open_typed("FIELDT~2", runs[1], when)
        open_typed("FIELDT~3", runs[2], when)
        start_page(browser, server.url + "index.html")
    # A name the list gives no recording opens none, though a fresh folder of runs 2 and 3 would
    # give it to run 2.
    browser.send("#screen", KEYS["Right"] + KEYS["Enter"] + KEYS["Enter"])
    time.sleep(0.3)
    browser.send("#screen", "fieldt~1" + KEYS["Enter"] + "Y")
    try:
        wait_until("the missing-file box for FIELDT~1", lambda: "DOES NOT EXIST" in browser.run(
            "return document.getElementById('mirror').textContent;"), 5)
        print("ok: FIELDT~1, no one's name now, opens nothing")
    except Failure:
        failures.append(f"FIELDT~1, no one's name now, shows {browser.run('return document.title;')!r}")
    for name in runs[1:]:
        click_in_list(browser, name, "Remove")
    start_page(browser, server.url + "index.html")


def check_compressed(served, failures):
    """Beside every file but the PNGs, its brotli and gzip forms, each of the same bytes."""
    import gzip
    checked = 0
    for root, _, names in os.walk(served):
        for name in names:
            path = os.path.join(root, name)
            if name.endswith((".gz", ".br", ".png")):
                continue
            with open(path, "rb") as original:
                data = original.read()
            unpacked = [subprocess.run(["brotli", "-d", "-c", path + ".br"], capture_output=True).stdout
                        if os.path.exists(path + ".br") else None]
            with open(path + ".gz", "rb") if os.path.exists(path + ".gz") else open(os.devnull, "rb") as packed:
                unpacked.append(gzip.decompress(packed.read()) if os.path.exists(path + ".gz") else None)
            if unpacked != [data, data]:
                failures.append(f"{os.path.relpath(path, served)} has no brotli and gzip forms of its bytes")
            checked += 1
    print(f"ok: the brotli and gzip forms of {checked} files" if checked else "FAILED: no files compressed")


def next_build(served):
    """Puts a build of another page on the server: index.html changed, and the worker with its
    digest, as the build makes them."""
    import hashlib
    page = os.path.join(served, "index.html")
    with open(page, "a", encoding="utf-8") as html:
        html.write("<!-- the next build -->\n")
    with open(page, "rb") as html:
        digest = hashlib.sha256(html.read()).hexdigest()
    worker = os.path.join(served, "service-worker.js")
    with open(worker, encoding="utf-8") as source:
        text = source.read()
    text = re.sub(r'(\["(?:index\.html|\./)", ")[0-9a-f]{64}', lambda m: m.group(1) + digest, text)
    text = re.sub(r'const BUILD = "[0-9a-f]+"', 'const BUILD = "0123456789abcdef"', text)
    with open(worker, "w", encoding="utf-8") as target:
        target.write(text)


def offered(browser):
    return browser.run("const o = document.getElementById('offer'); return o.hidden ? '' : o.textContent;")


def check_update(browser, server, served, failures):
    """With a new build waiting, its Update offer survives a later status and a reload; Update in
    one tab reloads that tab only, and another tab keeps what it shows and is offered a reload."""
    next_build(served)
    start_page(browser, server.url + "index.html")
    wait_until("the Update offer", lambda: "new version" in offered(browser), 20)
    # A later status: the program's own screenshot note.
    browser.click("#screenshot")
    wait_until("a later status", lambda: "Saved" in browser.run("return document.getElementById('status').textContent;"), 10)
    survived = "new version" in offered(browser)
    start_page(browser, server.url + "index.html")
    after_reload = wait_until("the offer after a reload", lambda: "new version" in offered(browser), 10)
    if not survived or not after_reload:
        failures.append(f"the Update offer survived a later status {survived}, a reload {after_reload}")
    # A second tab shows a graph; Update in the first.
    mine = browser.call("GET", f"{browser.session}/window")
    other = browser.call("POST", f"{browser.session}/window/new", {"type": "tab"})["handle"]
    browser.call("POST", f"{browser.session}/window", {"handle": other})
    with open(PROBES, encoding="utf-8") as probes:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": probes.read()})
    start_page(browser, server.url + "index.html?open=FAST2V.KOV")
    wait_until("the other tab's graph", lambda: browser.run("return document.title;").startswith("FAST2V.KOV"))
    browser.run("window.kovgraphSameDocument = true;")
    browser.call("POST", f"{browser.session}/window", {"handle": mine})
    browser.run("Array.from(document.querySelectorAll('#offer button')).find((b) => b.textContent === 'Update').click();")
    wait_until("this tab on the new build", lambda: browser.run(
        "return !!window.kovgraphPage && window.kovgraphPage.firstFrameMs !== null && "
        "Array.from(document.childNodes).some((n) => n.nodeType === 8 && n.data.includes('the next build'));"), 20)
    browser.call("POST", f"{browser.session}/window", {"handle": other})
    kept = wait_until("the other tab's offer", lambda: (
        state if "another tab" in (state := browser.run(
            "return [window.kovgraphSameDocument === true, document.title, "
            "document.getElementById('offer').textContent];"))[2] else None), 10)
    browser.call("DELETE", f"{browser.session}/window")
    browser.call("POST", f"{browser.session}/window", {"handle": mine})
    if not (kept[0] and kept[1].startswith("FAST2V.KOV")):
        failures.append(f"Update in one tab left the other showing {kept}")
    print(f"ok: the Update offer kept; the other tab after an Update: {kept}")


def check_lighthouse(lighthouse, url, work, failures, runs=3):
    """Lighthouse's audits of a first visit, on a desktop and on a phone (its own throttled
    Chromium): performance at least 98, every other category 100, as the median of `runs` runs
    (its performance moves with the machine's load, as Lighthouse's own advice says)."""
    flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
    for form, preset in (("desktop", ["--preset=desktop"]), ("mobile", [])):
        runs_scores = []
        for run_number in range(runs):
            report = os.path.join(work, f"lighthouse-{form}-{run_number}.json")
            run = subprocess.run([lighthouse, url, *preset, "--output=json", f"--output-path={report}", "--quiet",
                                  f"--chrome-flags={flags}"], env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"},
                                 capture_output=True, text=True, timeout=180)
            if run.returncode != 0:
                failures.append(f"Lighthouse on {form} failed: {run.stderr.strip()[-300:]}")
                return
            with open(report, encoding="utf-8") as result:
                categories = json.load(result)["categories"]
            runs_scores.append({name: round(category["score"] * 100) for name, category in categories.items()})
        scores = {name: statistics.median(each[name] for each in runs_scores) for name in runs_scores[0]}
        low = {name: score for name, score in scores.items() if score < (98 if name == "performance" else 100)}
        if low:
            failures.append(f"Lighthouse on {form}: {low} (runs {runs_scores})")
        print(f"{'ok' if not low else 'FAILED'}: Lighthouse on {form}, median of {runs}: {scores} "
              f"(performance {[each['performance'] for each in runs_scores]})")


def bytes_sent(server):
    return sum(size for path, size in server.answers if path == "bytes")


def check_first_visit(browser, server, served, failures):
    """The first visit downloads the page once, says when it works offline, and the worker never
    serves a file it has not checked against the build's digest."""
    wait_until("the page kept for use offline", lambda: browser.run("return window.kovgraphPage.offline;"))
    said = wait_until("the word that the page works offline", lambda: browser.run(
        "return document.getElementById('status').textContent;"), 5)
    if "offline" not in said:
        failures.append(f"once kept for use offline the page says {said!r}")
    size = sum(os.path.getsize(os.path.join(root, name)) for root, _, names in os.walk(served) for name in names
               if not name.endswith((".gz", ".br")))
    sent = bytes_sent(server)
    if sent > 1.1 * size:
        failures.append(f"the first visit took {sent} bytes for a page of {size}")
    print(f"first visit: {sent} bytes for a page of {size} ({sent / size:.2f}x)")
    # The worker's cache loses the program while the server holds another build's: never served.
    wasm = os.path.join(served, "kovgraph.wasm")
    with open(wasm, "rb") as original:
        kept = original.read()
    fetch = """const done = arguments[arguments.length - 1];
        caches.keys().then((names) => caches.open(names.find((n) => n.startsWith('kovgraph-'))))
          .then((cache) => arguments[0] ? cache.delete('kovgraph.wasm') : null)
          .then(() => fetch('kovgraph.wasm')).then((r) => r.arrayBuffer().then((b) => done([r.status, b.byteLength])),
                                                   (e) => done(['failed', String(e)]));"""
    modified = os.stat(wasm).st_mtime
    with open(wasm, "wb") as other:
        other.write(kept[:-1] + b"\0")
    os.utime(wasm, (modified + 2, modified + 2))  # the server tells the browser that it changed
    other_build = browser.call("POST", f"{browser.session}/execute/async", {"script": fetch, "args": [True]})
    with open(wasm, "wb") as original:
        original.write(kept)
    os.utime(wasm, (modified + 4, modified + 4))
    this_build = browser.call("POST", f"{browser.session}/execute/async", {"script": fetch, "args": [False]})
    if other_build[0] != 503 or this_build != [200, len(kept)]:
        failures.append(f"the worker with its program lost served another build's as {other_build}, "
                        f"this build's as {this_build}")
    print(f"ok: the worker's lost file: another build's refused ({other_build[0]}), this build's served")


def check_store_held_by_another_tab(browser, server, failures):
    """Another tab holding the recordings' store at an older version (a page of an older build
    that does not let it go) delays the page's start by less than 2 s, and says so; once that
    tab lets go, the kept recordings come back."""
    mine = browser.call("GET", f"{browser.session}/window")
    other = browser.call("POST", f"{browser.session}/window/new", {"type": "tab"})["handle"]
    browser.call("POST", f"{browser.session}/window", {"handle": other})
    browser.open(server.url + "kovgraph.webmanifest")
    held = browser.call("POST", f"{browser.session}/execute/async", {"script": """
        const done = arguments[arguments.length - 1];
        const deleting = indexedDB.deleteDatabase('kovgraph');
        deleting.onsuccess = () => {
          const opening = indexedDB.open('kovgraph', 1);
          opening.onupgradeneeded = () => opening.result.createObjectStore('recordings', {keyPath: 'name'});
          opening.onsuccess = () => {
            const database = opening.result;
            const transaction = database.transaction('recordings', 'readwrite');
            transaction.objectStore('recordings').put({name: 'HELD.KOV', data: new Uint8Array(arguments[0])});
            transaction.oncomplete = () => { window.held = database; done(true); };
          };
          opening.onerror = () => done(String(opening.error));
        };
        deleting.onerror = deleting.onblocked = () => done('the store could not be made afresh');
    """, "args": [list(b"not read")]})
    browser.call("POST", f"{browser.session}/window", {"handle": mine})
    if held is not True:
        failures.append(f"the other tab could not hold the store: {held}")
        return
    started = start_page(browser, server.url + "index.html")
    said = browser.run("return document.getElementById('status').textContent;")
    if started > 2000 or "another kovgraph tab" not in said:
        failures.append(f"with the store held by another tab the page started after {started:.0f} ms saying {said!r}")
    browser.call("POST", f"{browser.session}/window", {"handle": other})
    browser.run("window.held.close();")
    browser.call("DELETE", f"{browser.session}/window")
    browser.call("POST", f"{browser.session}/window", {"handle": mine})
    listed = wait_until("the kept recordings once the other tab let go", lambda: folder_list(browser).get("HELD.KOV"), 10)
    print(f"ok: the store held by another tab: started after {started:.0f} ms, then listed HELD.KOV ({listed})")


def start_page(browser, url):
    browser.open(url)
    return wait_until("the main screen", lambda: browser.run("return window.kovgraphPage.firstFrameMs;"))


def drive(page_dir, replay, examples, work, axe_source, lighthouse):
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
    # Files far larger than the program reads, without taking the room: a 2.5 GB one of zeros, no
    # recording, and a recording followed by 120 MB.
    with open(os.path.join(given, "HUGE.KOV"), "wb") as huge:
        huge.truncate(2500 * 1024 * 1024)
    shutil.copy(os.path.join(given, "myrun.kov"), os.path.join(given, "BIG.KOV"))
    with open(os.path.join(given, "BIG.KOV"), "r+b") as big:
        big.truncate(120 * 1024 * 1024)

    # A copy of the page, so that the test can change a file on the server.
    served = os.path.join(work, "page")
    shutil.copytree(page_dir, served, ignore=shutil.ignore_patterns("CMakeFiles", "Makefile", "*.cmake"))
    server = Server(served)
    try:
        browser = Browser(os.path.join(work, "downloads"))
    except Failure as failure:
        server.close()
        print(f"skipped: headless Chromium could not be started ({failure})")
        return 77
    try:
        session = Session(browser, replay, folder, work)
        failures = session.failures
        ready = start_page(browser, server.url + "index.html")
        print(f"first picture {ready:.0f} ms after the page began to load")
        # The picture is drawn whole once as the page starts: the stage's observers, told first of
        # the size the canvas already has, draw nothing again.
        time.sleep(0.5)
        redraws = browser.run("return window.kovgraphPage.wholeRedraws;")
        if redraws != 1:
            failures.append(f"as the page starts its canvas is drawn whole {redraws} times, not once")
        print(f"{'ok' if redraws == 1 else 'FAILED'}: the canvas drawn whole once as the page starts")
        check_first_visit(browser, server, served, failures)
        check_lighthouse(lighthouse, server.url + "index.html", work, failures)
        # Nothing moves as the page starts (the canvas sized by the script, "Loading..." cleared).
        time.sleep(0.5)
        shift = browser.run("return window.kovgraphPage.layoutShift;")
        if shift >= 0.02:
            failures.append(f"the page's start shifts its layout by {shift:.3f} (CLS)")
        print(f"layout shift while loading: {shift:.4f}")

        # Without JavaScript the page says what it needs, not "Loading…" for ever.
        with open(os.path.join(page_dir, "index.html"), encoding="utf-8") as html:
            if not re.search(r"<noscript>[^<]*<div[^>]*>[^<]*JavaScript", html.read()):
                failures.append("the page has no <noscript> message that it needs JavaScript")
        # Installable: the manifest parsed, and nothing Chromium holds against installing it.
        manifest = browser.cdp("Page.getAppManifest")
        if manifest.get("errors") or not manifest.get("url", "").endswith("kovgraph.webmanifest"):
            failures.append(f"the manifest: {manifest.get('url')} {manifest.get('errors')}")
        parsed = json.loads(manifest.get("data") or "{}")
        icons = {(icon.get("sizes"), icon.get("purpose", "any")) for icon in parsed.get("icons", [])}
        finish = {"512 px icon": ("512x512", "any") in icons, "maskable icon": ("512x512", "maskable") in icons,
                  "launch_handler": parsed.get("launch_handler", {}).get("client_mode", [None])[0] == "focus-existing",
                  "screenshots": len(parsed.get("screenshots", [])) >= 2, "shortcuts": len(parsed.get("shortcuts", [])) >= 1}
        for what, there in finish.items():
            if not there:
                failures.append(f"the manifest has no {what}")
        for icon in parsed.get("icons", []) + parsed.get("screenshots", []):
            path = os.path.join(served, icon["src"])
            if icon["sizes"] != "any" and (not os.path.exists(path) or subprocess.run(
                    ["identify", "-format", "%wx%h", path], capture_output=True, text=True).stdout != icon["sizes"]):
                failures.append(f"the manifest's {icon['src']} is not a {icon['sizes']} picture")
        check_compressed(served, failures)
        installability = browser.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
        if installability:
            failures.append(f"installability errors: {installability}")
        print(f"manifest {manifest.get('url')}, installability errors {installability}")
        check_update(browser, server, served, failures)

        session.check("main-screen")
        session.check_mirror("main-screen")
        check_accessibility(browser, axe_source, "the main screen", failures)
        # Idle on the main menu the program sleeps until an event, with no timer, and draws nothing.
        frames = browser.run("return window.kovgraphPage.frames;")
        time.sleep(1)
        idle = browser.run("return [Module.kovgraphSleep, window.kovgraphPage.frames];")
        if idle != [-1, frames]:
            session.failures.append(f"idle on the main menu the program waits for {idle[0]} ms and drew "
                                    f"{idle[1] - frames} pictures in a second")

        # The keyboard alone: F6 to the toolbar, Tab along it, Enter on the Keys button, F6 back.
        browser.press("F6")
        if browser.focused() != "open-button":
            failures.append(f"F6 on the screen moved the focus to {browser.focused()!r}, not the toolbar")
        browser.press("Tab", "Tab", "Tab")
        if browser.focused() != "keys-button":
            failures.append(f"three Tabs along the toolbar reached {browser.focused()!r}, not Keys")
        browser.press("Enter")
        panel = browser.run("return [document.getElementById('keys').hidden, "
                            "document.getElementById('keys-button').getAttribute('aria-expanded')];")
        if panel != [False, "true"]:
            failures.append(f"Enter on Keys left the panel hidden {panel[0]}, aria-expanded {panel[1]}")
        # With the Keys panel open, its scrolling text is reachable by keyboard too.
        check_accessibility(browser, axe_source, "the Keys panel open", failures)
        browser.press("Enter")
        browser.press("F6")
        in_list = browser.run("return document.getElementById('folder-list').contains(document.activeElement);")
        if not in_list:
            failures.append(f"F6 on the toolbar moved the focus to {browser.focused()!r}, not the recordings")
        browser.press("F6")
        if browser.focused() != "screen":
            failures.append(f"F6 on the recordings moved the focus to {browser.focused()!r}, not the screen")
        # The browser's own shortcuts on keys the program never reads stay the browser's: the page
        # leaves them undone (a listener after the page's own takes them, so nothing reloads).
        browser.run("""window.kovgraphShortcuts = [];
            window.kovgraphShortcutListener = (event) => {
              window.kovgraphShortcuts.push([event.key, event.ctrlKey, event.defaultPrevented]);
              event.preventDefault();
            };
            window.addEventListener('keydown', window.kovgraphShortcutListener);""")
        browser.call("POST", f"{browser.session}/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": "\ue035"}, {"type": "keyUp", "value": "\ue035"},
            {"type": "keyDown", "value": "\ue009"}, {"type": "keyDown", "value": "r"}, {"type": "keyUp", "value": "r"},
            {"type": "keyDown", "value": "f"}, {"type": "keyUp", "value": "f"}, {"type": "keyUp", "value": "\ue009"},
        ]}]})
        shortcuts = browser.run("""window.removeEventListener('keydown', window.kovgraphShortcutListener);
            return window.kovgraphShortcuts.filter(k => k[0] !== 'Control');""")
        if shortcuts != [["F5", False, False], ["r", True, False], ["f", True, False]]:
            failures.append(f"the browser's shortcuts on the screen: {shortcuts} (key, Ctrl, taken by the page)")
        # The file chooser opened by keyboard and closed unanswered (headless Chromium cancels it):
        # the keys are the screen's again.
        browser.press("F6", "Enter")
        wait_until("the focus back on the screen after the file chooser", lambda: browser.focused() == "screen", 5)
        print("ok: the keyboard alone reaches the toolbar, and the screen has the keys after the file chooser")

        session.keys("Right", "Enter", "Enter")
        session.check("file-name-dialog")
        session.check_mirror("file-name-dialog")
        # The cursor's blink draws it and takes it away.
        session.check_presented("the file name dialog", pictures=2)
        check_accessibility(browser, axe_source, "the file name dialog", failures)
        session.type("fast2v")
        session.keys("Enter", "Y")
        session.check("fast2v-summary")
        session.check_mirror("fast2v-summary")
        check_accessibility(browser, axe_source, "the summary panel", failures)
        session.keys("Space", "Down", "Down", "Enter")
        graph = session.check("fast2v-100-samples", size="640x480")
        # A reader hears the graph as a description, not its drawn texts (reading_checks).
        check_accessibility(browser, axe_source, "the graph", failures)
        reading_checks.check_readout(session, "FAST2V", failures)
        browser.click("#samples-button")
        check_accessibility(browser, axe_source, "the graph with its table of samples", failures)
        browser.click("#samples-button")
        title = browser.run("return document.title;")
        if "FAST2V" not in title.upper():
            failures.append(f"the tab's title while the graph of FAST2V is shown: {title!r}")
        session.keys("Right")
        moved = session.check("fast2v-moved-right", size="640x480")
        if same_pixels(graph, moved)[0]:
            session.failures.append("Right left the graph's window where it was")
        session.check_presented("the graph moved right", pictures=0)
        check_partial_redraws(session, failures)
        reading_checks.check_moves(session, "FAST2V", 100, failures)
        session.keys("Home")
        reading_checks.check_figure(session, "FAST2V", failures)

        # Two screenshots in the same second are two files.
        before = len(browser.run("return window.kovgraphPage.shots;"))
        browser.run("document.getElementById('screenshot').click(); document.getElementById('screenshot').click();")
        names = wait_until("two screenshots", lambda: (
            shots if len(shots := browser.run("return window.kovgraphPage.shots;")[before:]) >= 2 else None))
        for name in names:
            wait_until(f"the download of {name}", lambda: os.path.exists(os.path.join(session.downloads, name)))
            os.remove(os.path.join(session.downloads, name))
        if len(set(names)) != 2:
            failures.append(f"two screenshots at once were named {names}")

        # A recording given to the toolbar's file input opens in one step, as --graph shows it; a
        # file that is no recording is listed with the reason and left out of the folder.
        # What the moves before said is told a moment after them, later on a busy machine: once
        # it is told, the opening's own words are all that follow.
        told_before = settled_count(browser, "window.kovgraphPage.announced")
        browser.send("#open", os.path.join(given, "myrun.kov") + "\n" + os.path.join(given, "notes.txt"))
        session.check_one_step("MYRUN", "myrun.kov", folder)
        # The opening's screens pass in a burst: a reader hears the graph it ends on, once.
        time.sleep(0.5)
        told = browser.run("return window.kovgraphPage.announced;")[told_before:]
        if len(told) != 1 or "MYRUN" not in told[0].upper():
            failures.append(f"the one-step opening was told as {told}")
        listed = folder_list(browser)
        if "notes.txt" in browser.run("return Module.FS.readdir('.');") or "not a recording" not in str(
                listed.get("notes.txt", {}).get("reason")):
            failures.append(f"notes.txt, no recording, is listed as {listed.get('notes.txt')}")
        # Every request the page made, the program's own files included, went to the page's server.
        fetched = browser.run("return performance.getEntriesByType('resource').map(e => e.name);")

        # Started again, the page still holds the given recording (the browser's storage): the
        # dialogs find it by its name in capitals.
        session = Session(browser, replay, folder, work)
        session.failures = failures
        start_page(browser, server.url + "index.html")
        if listed_origin(browser, "myrun.kov") != "yours":
            failures.append(f"after a reload the given recording is listed as {folder_list(browser).get('myrun.kov')}")
        # The menus by clicks, the confirmation line's N and Y, the graph by the wheel, a swipe and
        # clicks on the legend's arrows and <Q> (pointer_checks): the replay is given the keys a
        # user would press.
        pointer_checks.open_file_name_dialog_by_pointer(session, "mouse")
        session.check("file-name-dialog-by-clicks")
        pointer_checks.answer_no_then_yes(session, "mouse", "MYRUN")
        session.check("myrun-summary")
        session.keys("Space", "Down", "Down", "Enter")
        session.check("myrun-graph", size="640x480")
        pointer_checks.check_graph_pointer(session, "myrun", failures)

        # A name that no recording has: the missing-file box, shown for a pause, with the bell.
        session.keys("Right", "Enter", "Enter")
        session.type("nothere")
        session.keys("Enter", "Y")
        reading_checks.check_missing_cause(browser, "NOTHERE", failures)
        session.check("missing-file")
        bells = browser.run("return window.kovgraphPage.bells;")
        print(f"bells: page {bells}, replay {session.replay_beeps}")
        if bells["sound"] + bells["visual"] != session.replay_beeps:
            session.failures.append(f"the page rang {bells}, the replay {session.replay_beeps} bells")

        # Dropped files land in the folder as well, several at once, under their own names.
        with open(os.path.join(examples, "REF1V5.KOV"), "rb") as source:
            recording = source.read().decode("latin-1")
        browser.run("""
            const transfer = new DataTransfer();
            for (const name of arguments[0]) transfer.items.add(new File([arguments[1]], name));
            document.dispatchEvent(new DragEvent("drop", {dataTransfer: transfer, bubbles: true}));
        """, ["Dropped.KOV", "second.kov", "picture.png", "twin.kov", "TWIN.KOV"], recording)
        folder_names = wait_until("the dropped recordings in the page's folder", lambda: (
            names if "second.kov" in (names := browser.run("return Module.FS.readdir('.');")) else None))
        # Names that differ only in letter case are two files, as on disk, each with its own name.
        for name, wanted in (("Dropped.KOV", True), ("second.kov", True), ("picture.png", False),
                             ("twin.kov", True), ("TWIN.KOV", True)):
            if (name in folder_names) != wanted:
                session.failures.append(f"dropping {name} {'left it out of' if wanted else 'put it in'} the folder")
        # Of a huge file only what the program reads is read: 2.5 GB of zeros are no recording.
        browser.send("#open", os.path.join(given, "HUGE.KOV"))
        said = wait_until("the page's word on HUGE.KOV", lambda: (
            text if "HUGE.KOV" in (text := browser.run("return document.getElementById('status').textContent;"))
            else None))
        if "no header" not in said or "HUGE.KOV" in browser.run("return Module.FS.readdir('.');"):
            failures.append(f"a 2.5 GB file of zeros: {said!r}")
        if "no header" not in str(folder_list(browser).get("HUGE.KOV", {}).get("reason")):
            failures.append(f"HUGE.KOV is listed as {folder_list(browser).get('HUGE.KOV')}")
        # A 120 MB recording is kept as far as the program reads it, and listed so.
        browser.send("#open", os.path.join(given, "BIG.KOV"))
        big = wait_until("BIG.KOV listed", lambda: folder_list(browser).get("BIG.KOV"))
        kept_bytes = browser.run("return Module.FS.stat('BIG.KOV').size;")
        shown = browser.run("""return Array.from(document.querySelectorAll('#folder-list li'))
            .find((i) => i.dataset.name === 'BIG.KOV').textContent;""")
        if kept_bytes != 1024 * 1024 or big.get("given") != str(120 * 1024 * 1024) or "120.0 MiB" not in shown:
            failures.append(f"a 120 MB recording: {kept_bytes} bytes kept, listed as {big} ({shown!r})")
        print(f"a 120 MB recording: {kept_bytes} bytes kept, listed as {shown!r}")

        check_folder(session, server, given, examples, failures)
        check_kept_names(session, server, given, examples, failures)

        # The page's calls into the program: the names its folder's files are typed by, and a
        # recording opened in one step, which must end on the graph that --graph gives.
        typed = browser.run("return Module.kovgraphTypedNames(arguments[0]);",
                            ["Capacitor-charge-2026.kov", "FAST2V.KOV", "notes.txt"])
        if typed != ["CAPACI~1", "FAST2V", ""]:
            session.failures.append(f"kovgraph_typed_names gave {typed!r}")
        # A letter outside a to z matches only as it is; a to z in either case.
        opened_by = [browser.run("return Module.kovgraphOpenedBy(arguments[0], arguments[1]);", typed, names)
                     for typed, names in (("fast2v", ["FAST2V.KOV", "notes.txt"]),
                                          ("\u00e9t\u00e9", ["ETE.KOV", "\u00e9t\u00e9.kov"]),
                                          ("\u00c9T\u00e9", ["\u00e9t\u00e9.kov"]))]
        if opened_by != ["FAST2V.KOV", "\u00e9t\u00e9.kov", ""]:
            session.failures.append(f"kovgraph_opened_by gave {opened_by!r}")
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

        # Zoom by the keys, Ctrl+wheel, a pinch and a drag, each the replay's picture of the view
        # it sets up (zoom_checks); the page started afresh.
        start_page(browser, server.url + "index.html")
        zoom_checks.check_zoom(session, failures)
        # The overview over the graph (overview_checks), on a page started afresh.
        start_page(browser, server.url + "index.html")
        overview_checks.check_overview(session, failures,
                                       lambda where: check_accessibility(browser, axe_source, where, failures))

        # A first tap, on a page that has seen no touch (pointer_checks).
        session = Session(browser, replay, folder, work)
        session.failures = failures
        start_page(browser, server.url + "index.html")
        pointer_checks.check_first_tap(session)

        # A phone, held upright: the page started afresh, the key bar's taps to a graph.
        check_fits(browser, 390, 844, failures)
        session = Session(browser, replay, folder, work)
        session.failures = failures
        start_page(browser, server.url + "index.html")
        time.sleep(0.5)
        shift = browser.run("return window.kovgraphPage.layoutShift;")
        if shift >= 0.02:
            failures.append(f"on a phone the page's start shifts its layout by {shift:.3f} (CLS)")
        print(f"layout shift while loading on a phone: {shift:.4f}")
        # The screen's menus, dialog and legend by taps (pointer_checks).
        pointer_checks.check_set_up_by_touch(session, failures)
        session.tap("Right", "Enter", "Enter")
        wait_until("the system keyboard's input in the line entry", lambda: browser.focused() == "typing", 5)
        browser.send("#typing", "fast2v")
        session.script.append("type fast2v")
        session.tap("Enter", "Y", "Enter", "Down", "Down", "Enter")
        session.check("phone-fast2v-graph", size="640x480")
        # Full screen keeps the key bar, and its taps still reach the program.
        browser.tap("#fullscreen")
        wait_until("full screen", lambda: browser.run("return document.fullscreenElement && document.fullscreenElement.id;"), 5)
        time.sleep(0.3)
        bar = browser.run("""const r = document.getElementById('keybar').getBoundingClientRect();
            return [r.top >= 0 && r.bottom <= window.innerHeight + 0.5 && r.height > 0,
                    document.fullscreenElement.id];""")
        if bar != [True, "screen-area"]:
            failures.append(f"in full screen on a phone the key bar shows {bar[0]}, in {bar[1]}")
        session.tap("End", "Home", "PgDn")
        # The screenshot button is the header's, outside full screen.
        browser.run("document.exitFullscreen();")
        wait_until("full screen left", lambda: browser.run("return document.fullscreenElement === null;"), 5)
        session.check("phone-full-screen-graph", size="640x480")
        check_fits(browser, 320, 640, failures)
        check_zoomed(browser, failures)

        # A screen of 1.5 device pixels to the CSS pixel: the canvas holds the device's pixels.
        browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": 1366, "height": 768, "deviceScaleFactor": 1.5, "mobile": False})
        wait_until("the page at 1366x768", lambda: browser.run("return window.innerWidth;") == 1366)
        time.sleep(0.3)
        canvas = browser.run("""const s = document.getElementById('screen'), r = s.getBoundingClientRect();
            return [s.width, s.height, r.width * devicePixelRatio, r.height * devicePixelRatio];""")
        if abs(canvas[0] - canvas[2]) > 0.5 or abs(canvas[1] - canvas[3]) > 0.5:
            failures.append(f"at device pixel ratio 1.5 the canvas is {canvas[0]}x{canvas[1]} "
                            f"for {canvas[2]:.1f}x{canvas[3]:.1f} device pixels")
        session.keys("q", "Right", "Enter", "Enter")
        session.check_presented("the file name dialog at device pixel ratio 1.5", pictures=4)
        browser.cdp("Emulation.clearDeviceMetricsOverride")

        # Without its server: once loaded, the page starts again from what it keeps.
        wait_until("the page kept for use offline", lambda: browser.run("return window.kovgraphPage.offline;"))
        favicon = [answer for answer in server.answers if answer[1] == 404]
        if favicon:
            failures.append(f"requests the server could not answer: {favicon}")
        server.close()
        session = Session(browser, replay, folder, work)
        session.failures = failures
        start_page(browser, server.url + "index.html")
        session.check("offline-main-screen")
        # A move in the menu bar is told as the entry now current and the help line it brings (once
        # the new screen has been told: changes closer together are told as one).
        wait_until("the main screen told", lambda: browser.run("return window.kovgraphPage.announced.length;"), 5)
        session.keys("Right")
        session.check("offline-menu-moved")
        with open(os.path.join(work, "replay", "offline-menu-moved.txt"), encoding="utf-8") as shot:
            help_line = shot.read().split("\n")[2 + 24].strip()
        wanted = "Select display graph. " + help_line
        try:
            told = wait_until("the move told", lambda: (
                said if (said := browser.run("return window.kovgraphPage.announced;")) and said[-1] == wanted
                else None), 5)
        except Failure:
            raise Failure(f"the move was told as {browser.run('return window.kovgraphPage.announced;')[-2:]}, "
                          f"not {wanted!r}")
        print(f"ok: the move in the menu told as {told[-1]!r}")
        session.keys("Enter", "Enter")
        session.type("timed20v")
        session.keys("Enter", "Y", "Space", "Enter")
        session.check("offline-timed20v-graph", size="640x480")

        # The installed app's shortcut opens an example in its graph.
        start_page(browser, server.url + "index.html?open=FAST2V.KOV")
        wait_until("the shortcut's graph of FAST2V", lambda: browser.run("return document.title;").startswith("FAST2V.KOV"))
        print("ok: the shortcut ./?open=FAST2V.KOV opens its graph")

        # The program's end (Exit, confirmed) is shown off the screen, its controls disabled, and
        # Start again starts it anew.
        start_page(browser, server.url + "index.html")
        browser.send("#screen", KEYS["Enter"] + KEYS["Enter"])
        wait_until("the program's end", lambda: browser.run("return window.kovgraphPage.endedWith;"))
        end_state = """
            const box = document.getElementById('ended').getBoundingClientRect();
            const shown = document.getElementById('screen').getBoundingClientRect();
            return {over: box.bottom > shown.top, open: document.getElementById('open-button').disabled,
                    shot: document.getElementById('screenshot').disabled, focused: document.activeElement.id,
                    dimmed: getComputedStyle(document.getElementById('screen')).opacity < 0.5};"""
        wanted = {"over": False, "open": True, "shot": True, "focused": "restart", "dimmed": True}
        # The screen moves down under the banner at the next layout.
        try:
            end = wait_until("the page's end state", lambda: (e if (e := browser.run(end_state)) == wanted else None), 3)
        except Failure:
            end = browser.run(end_state)
        if end != wanted:
            failures.append(f"at the program's end: {end}")
        browser.press("Enter")
        wait_until("the page started again", lambda: browser.run(
            "return window.kovgraphPage.firstFrameMs !== null && !window.kovgraphPage.endedWith;"))

        check_store_held_by_another_tab(browser, server, failures)

        # Opened as a file, the page says that it needs a server and how to start one.
        browser.open("file://" + os.path.join(page_dir, "index.html"))
        problem = wait_until("the explanation of a start from a file", lambda: browser.run(
            "return window.kovgraphPage && window.kovgraphPage.problem;"), 10)
        if "python3 -m http.server --bind 127.0.0.1" not in problem:
            failures.append(f"opened as a file, the page says {problem!r}")
        print(f"opened as a file: {problem!r}")
    finally:
        browser.close()
        server.close()

    for failure in session.failures:
        print("FAILED:", failure)
    return 1 if session.failures else 0


def main():
    if len(sys.argv) != 7:
        print(__doc__.strip().splitlines()[-2])
        return 2
    page_dir, replay, examples, work, axe, lighthouse = (os.path.abspath(path) for path in sys.argv[1:])
    with open(axe, encoding="utf-8") as source:
        axe_source = source.read()
    try:
        return drive(page_dir, replay, examples, work, axe_source, lighthouse)
    except Failure as failure:
        print("FAILED:", failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
