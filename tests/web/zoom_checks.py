"""Zooming the graph on the page: F7 and F8, Ctrl+wheel and a pinch set the recording shown up
again at the samples menu's next count from where its window starts, F9 steps through the fine
scales around the value under the pointer, Backspace goes back, a mouse drag across the plot
zooms to the count that best holds the stretch. Each picture is kovgraph-replay --graph's of
that view (drive_page.py calls these)."""
import os
import subprocess
import time

from reading_checks import pointer, wait
from same_pixels import same_pixels

# WebDriver's codes of the zoom keys and the overview's F3, and of PgDn and Home.
F3, F7, F8, F9, BACKSPACE, PGDN, HOME = "\ue033", "\ue037", "\ue038", "\ue039", "\ue003", "\ue00f", "\ue011"


class Zooms:
    """The page's zooms waited for, and their pictures set beside the replay's."""

    def __init__(self, session, failures):
        self.session = session
        self.browser = session.browser
        self.failures = failures
        self.replays = {}

    def replay(self, *arguments):
        """kovgraph-replay --graph LONG5000's picture with `arguments`, made once."""
        if arguments not in self.replays:
            out = os.path.join(self.session.work, "replay-zoom", str(len(self.replays)))
            subprocess.run([self.session.replay, "--graph", "LONG5000", *arguments, "--out", out],
                           cwd=self.session.folder, check=True, capture_output=True)
            self.replays[arguments] = os.path.join(out, "LONG5000.png")
        return self.replays[arguments]

    def listen(self):
        """Counts the graphs left from now on: a zoom leaves the graph shown for a fresh set-up."""
        self.browser.run("""window.kovgraphZoomProbe = {left: 0};
            document.addEventListener('kovgraph-graph-window', (event) => {
              if (!event.detail.window) window.kovgraphZoomProbe.left += 1; });""")

    def left(self):
        return self.browser.run("return window.kovgraphZoomProbe.left;")

    def settled(self, what, before=None, left=None):
        """The graph's window once it differs from `before` (a move), or once the graph was left
        since `left` (a zoom), and has stayed a moment: a zoom's set-up moves its window on by
        keys, each move a window of its own."""
        deadline = time.monotonic() + 20
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            w = self.browser.run("const w = window.kovgraphPage.graphWindow;"
                                 "return w && [w.first, w.last, w.samples.length];")
            changed = (left is not None and self.left() > left) or (left is None and w != before)
            if w != last:
                last, since = w, time.monotonic()
            elif w and changed and time.monotonic() - since > 0.6:
                return w
            time.sleep(0.05)
        raise AssertionError(f"{what}: the graph's window did not settle (last {last})")

    def zoom(self, what, act):
        """`act` (a key's code, or a function) zooms: the window once it has settled."""
        left = self.left()
        if callable(act):
            act()
        else:
            self.browser.press(act)
        return self.settled(what, left=left)

    def same(self, what, *arguments):
        """The page's picture now is the replay's with `arguments`."""
        page = self.session.page_shot("zoom-" + what.replace(" ", "-"))
        same, why = same_pixels(page, self.replay(*arguments))
        if not same:
            self.failures.append(f"zoom, {what}: the page's picture is not --graph LONG5000 {' '.join(arguments)}'s ({why})")
        print(f"{'ok' if same else 'FAILED'}: zoom, {what} (--graph LONG5000 {' '.join(arguments)})")
        return same


def check_zoom(session, failures):
    """On a page started afresh: LONG5000 opened in one step, then zoomed every way."""
    browser = session.browser
    z = Zooms(session, failures)
    at500, at250 = ("--samples", "500", "--window", "50"), ("--samples", "250", "--window", "100")
    at100 = ("--samples", "100", "--window", "250")
    if same_pixels(z.replay(*at500), z.replay(*at250))[0]:
        failures.append("zoom: the replay's pictures at 500 and 250 are the same; the checks would show nothing")

    refused = browser.run("return Module.kovgraphOpenRecording('LONG5000.KOV');")
    if refused:
        failures.append(f"zoom: LONG5000.KOV was not opened: {refused}")
        return
    first = z.settled("LONG5000 opened")
    z.listen()
    # Two screens on at 500: the window starts at 1000.
    browser.press(PGDN, PGDN)
    view500 = z.settled("two screens on", before=first)
    z.same("500 from 1000", *at500)
    zoomed_in = z.zoom("F7", F7)
    if zoomed_in[0] != view500[0]:
        failures.append(f"zoom: F7 from the window of samples {view500[0]} on starts at {zoomed_in[0]}")
    z.same("F7 from 500", *at250)
    z.zoom("F8", F8)
    z.same("F8 back to 500", *at500)

    # Back after two zooms in: the view before the second, then the first.
    z.zoom("F7 once", F7)
    z.zoom("F7 twice", F7)
    z.same("F7 twice", *at100)
    z.zoom("Backspace", BACKSPACE)
    z.same("Backspace after two zooms", *at250)
    z.zoom("Backspace again", BACKSPACE)
    z.same("Backspace again: the first view", *at500)

    # With the cursor shown (F2), a zoom keeps its sample in the window and the cursor on it.
    browser.press("\ue032")
    cursor = wait(browser, "the cursor", "const r = window.kovgraphPage.readout; return r && r.cursor && r;")
    z.zoom("F7 with the cursor", F7)
    kept = browser.run("return window.kovgraphPage.readout;")
    w = browser.run("return window.kovgraphPage.graphWindow;")
    if not kept or not kept["cursor"] or kept["sample"] != cursor["sample"] or not w["first"] <= cursor["sample"] <= w["last"]:
        failures.append(f"zoom: the cursor on sample {cursor['sample']} is {kept} after F7 (samples {w['first']} "
                        f"to {w['last']})")
    else:
        print(f"ok: zoom, the cursor stays on sample {cursor['sample']} (samples {w['first']} to {w['last']})")
    browser.press("\ue032")
    wait(browser, "the cursor gone", "return window.kovgraphPage.readout === null;")
    z.zoom("Backspace after the cursor's zoom", BACKSPACE)

    # A drag over samples 1000 to 1200 (sample N at x 72 + N - 1000 at 500 from 1000) lands on
    # the 250 count starting at 1000.
    y = 200
    z.zoom("the drag", lambda: pointer(browser, "mouse", [
        ("move", 72, y), "down", ("move", 140, y, 50), ("move", 210, y, 50), ("move", 272, y, 50), "up"]))
    z.same("a drag over samples 1000 to 1200", *at250)
    pointer(browser, "mouse", [("away",)])
    z.zoom("Backspace after the drag", BACKSPACE)

    # Ctrl and a notch of the wheel away from the user: closer, as F7; towards: wider.
    wheel = """const s = document.getElementById('screen'); const b = s.getBoundingClientRect();
        s.dispatchEvent(new WheelEvent('wheel', {deltaY: arguments[0], ctrlKey: true, deltaMode: 0,
          clientX: b.left + b.width / 2, clientY: b.top + b.height / 2, bubbles: true, cancelable: true}));"""
    z.zoom("Ctrl and the wheel up", lambda: browser.run(wheel, -100))
    z.same("Ctrl and the wheel up", *at250)
    z.zoom("Ctrl and the wheel down", lambda: browser.run(wheel, 100))
    z.same("Ctrl and the wheel down", *at500)

    # Two fingers spread apart over the graph: closer; brought together: wider. In the touch
    # layout from the start, as a touch screen has it, so that no key bar appears under them.
    browser.run("document.body.classList.add('touch'); window.dispatchEvent(new Event('resize'));")
    time.sleep(0.2)

    def pinch(start, end):
        cx, cy = browser.run("const b = document.getElementById('screen').getBoundingClientRect();"
                             "return [b.left + b.width / 2, b.top + b.height / 2];")

        def points(half):
            return [{"x": cx - half, "y": cy, "id": 0}, {"x": cx + half, "y": cy, "id": 1}]
        browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": points(start)})
        for step in range(1, 6):
            browser.cdp("Input.dispatchTouchEvent",
                        {"type": "touchMove", "touchPoints": points(start + (end - start) * step / 5)})
        browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    # Half again as far apart is one count; a gesture that goes on goes on zooming.
    z.zoom("two fingers spread", lambda: pinch(60, 100))
    z.same("two fingers spread", *at250)
    z.zoom("two fingers pinched", lambda: pinch(100, 60))
    z.same("two fingers pinched", *at500)
    browser.run("document.body.classList.remove('touch'); window.dispatchEvent(new Event('resize'));")
    time.sleep(0.2)

    # F9 over sample 154, of 1.418 V, on the first screen: the 10 mV scale around 1.418, then
    # the 1 mV one, then the scale the user had.
    browser.press(HOME)
    z.settled("Home", before=view500)
    reading = None
    for x in range(72 + 150, 72 + 160):
        pointer(browser, "mouse", [("move", x, 200)])
        reading = wait(browser, "a reading under the pointer", "return window.kovgraphPage.readout;")
        if reading["sample"] == 154:
            break
    if not reading or reading["sample"] != 154 or reading["volts"] != "1.418":
        failures.append(f"zoom: the pointer over sample 154 reads {reading}")
        return
    z.zoom("F9", F9)
    z.same("F9 over 1.418 V", "--scale", "1v", "--reference", "1.418", "--samples", "500")
    pointer(browser, "mouse", [("away",)])
    z.zoom("F9 again", F9)
    z.same("F9 again", "--scale", "0.1v", "--reference", "1.418", "--samples", "500")
    z.zoom("F9 a third time", F9)
    z.same("F9 a third time", "--samples", "500")

    # Where the page names its keys.
    keys = browser.run("return document.getElementById('keys').textContent;")
    for name in ("F7", "F8", "F9", "Backspace", "Ctrl+wheel", "pinch", "Drag across the plot"):
        if name not in keys:
            failures.append(f"zoom: the Keys panel does not name {name}")
