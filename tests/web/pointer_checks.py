"""The page's pointer and touch as the keys a user would press: clicks and taps on the menu entries
the program says are where, outside a pop-up, on the keys the screen names (the confirmation line's
Y and N, the legend's arrows and <Q>), the wheel and a swipe on the graph; each checked by the
replay's shots after those keys, and the set-up by taps by --graph's picture as well (drive_page.py
calls these)."""
import os
import subprocess
import time

from reading_checks import ELEMENT, wait
from same_pixels import same_pixels


def click_at(browser, kind, x, y, width, height):
    """A click (or a finger's tap) at pixel (x, y) of a `width` by `height` picture on the screen."""
    box = browser.run("const b = document.getElementById('screen').getBoundingClientRect();"
                      "return [b.width, b.height];")
    dx = round((x + 0.5) / width * box[0] - box[0] / 2)
    dy = round((y + 0.5) / height * box[1] - box[1] / 2)
    origin = {ELEMENT: browser.element("#screen")}
    browser.call("POST", f"{browser.session}/actions", {"actions": [{
        "type": "pointer", "id": kind, "parameters": {"pointerType": kind},
        "actions": [{"type": "pointerMove", "origin": origin, "x": dx, "y": dy},
                    {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
    browser.call("DELETE", f"{browser.session}/actions")


def click_entry(session, kind, index, keys):
    """Clicks entry `index` (from 1) of the menu the program says waits, at its cells' middle; the
    replay is given `keys`, what a user would press for it."""
    browser = session.browser
    menu = wait(browser, "a menu", "return window.kovgraphPage.menu;")
    row, first, last = menu["entries"][index - 1]
    click_at(browser, kind, (first - 1) * 9 + (last - first + 1) * 9 // 2, (row - 1) * 16 + 8, 720, 400)
    session.script.append("key " + " ".join(keys))
    time.sleep(0.3)
    return menu


def open_file_name_dialog_by_pointer(session, kind):
    """The main bar's second entry, a click outside its pop-up (Esc), the entry again and the
    pop-up's first entry, by clicks or taps: the keys Right Enter, Esc, Enter, Enter."""
    browser = session.browser
    bar = click_entry(session, kind, 2, ["Right", "Enter"])
    if not bar["bar"]:
        session.failures.append(f"the first menu the page was told of is no bar: {bar}")
    popup = wait(browser, "the pop-up", "const m = window.kovgraphPage.menu; return m && !m.bar && m;")
    top, left, bottom, right = popup["box"]
    click_at(browser, kind, (right + 3) * 9, (bottom + 3) * 16, 720, 400)
    session.script.append("key Esc")
    time.sleep(0.3)
    wait(browser, "the bar again", "const m = window.kovgraphPage.menu; return m && m.bar;")
    click_entry(session, kind, 2, ["Enter"])
    wait(browser, "the pop-up again", "const m = window.kovgraphPage.menu; return m && !m.bar;")
    click_entry(session, kind, 1, ["Enter"])


def check_graph_pointer(session, name, failures):
    """On the graph: the wheel moves it as Right, with Shift as PgDn, a swipe as Right; a click on
    the legend's <Q> leaves as Q does (the replay's shots after those keys)."""
    browser = session.browser
    screen = "document.getElementById('screen')"
    wheel = (f"const s = {screen}; const b = s.getBoundingClientRect();"
             "s.dispatchEvent(new WheelEvent('wheel', {deltaY: arguments[0], shiftKey: arguments[1], deltaMode: 0,"
             "clientX: b.left + b.width / 2, clientY: b.top + b.height / 2, bubbles: true, cancelable: true}));")
    browser.run(wheel, 100, False)
    session.script.append("key Right")
    time.sleep(0.3)
    session.check(f"{name}-wheel")
    browser.run(wheel, 100, True)
    browser.run(wheel, -100, False)
    session.script.append("key PgDn Left")
    time.sleep(0.3)
    session.check(f"{name}-wheel-shift")
    # A quick swipe of a finger from right to left across half the screen: five divisions on.
    # In the touch layout from the start, as a touch screen has it, so that no key bar appears
    # under the finger.
    browser.run("document.body.classList.add('touch'); window.dispatchEvent(new Event('resize'));")
    time.sleep(0.2)
    origin = {ELEMENT: browser.element("#screen")}
    width = browser.run(f"return {screen}.getBoundingClientRect().width;")
    browser.call("POST", f"{browser.session}/actions", {"actions": [{
        "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
        "actions": [{"type": "pointerMove", "origin": origin, "x": round(width / 4), "y": 0},
                    {"type": "pointerDown", "button": 0},
                    {"type": "pointerMove", "origin": origin, "x": round(-width / 4), "y": 0, "duration": 100},
                    {"type": "pointerUp", "button": 0}]}]})
    browser.call("DELETE", f"{browser.session}/actions")
    browser.run("document.body.classList.remove('touch'); window.dispatchEvent(new Event('resize'));")
    session.script.append("key " + " ".join(["Right"] * 5))
    time.sleep(0.3)
    moved = browser.run("return window.kovgraphPage.graphWindow.first;")
    print(f"the swipe: the window starts at sample {moved}")
    session.check(f"{name}-swiped")
    # The legend's arrows and its Q where the replay's shot prints them.
    for text, key in (("→", "Right"), ("←", "Left")):
        if not click_legend(session, "mouse", f"{name}-swiped", text, key, failures):
            return
        session.check(f"{name}-clicked-{key.lower()}")
    if click_legend(session, "mouse", f"{name}-swiped", "Q", "q", failures):
        wait(browser, "the main menu after a click on <Q>", "return window.kovgraphPage.graphWindow === null;")
        session.check(f"{name}-clicked-q")


def legend_cell(session, shot, text):
    """Row and column (from 1, in the graph's 8 by 8 cells) where the replay's shot `shot` prints
    `text`, or None."""
    with open(os.path.join(session.work, "replay", f"{shot}.txt"), encoding="utf-8") as lines:
        places = [line.split() for line in lines if line.startswith("print ") and line.rstrip().endswith(f'"{text}"')]
    return (int(places[0][1]), int(places[0][2])) if places else None


def click_legend(session, kind, shot, text, key, failures):
    """A click or a tap on the legend's `text` (where the replay's shot `shot` prints it): the
    replay is given `key`. False when the shot prints no such text."""
    cell = legend_cell(session, shot, text)
    if cell is None:
        failures.append(f"{shot}: the replay's shot prints no {text} in the legend")
        return False
    row, column = cell
    click_at(session.browser, kind, (column - 1) * 8 + 4, (row - 1) * 8 + 4, 640, 480)
    session.script.append("key " + key)
    time.sleep(0.3)
    return True


def click_key_text(session, kind, shot, row, opening, key):
    """A click or a tap in the middle of the text on row `row` of the text screen that begins with
    `opening` and ends at the next ">", as the replay's shot `shot` has it: the replay is given `key`."""
    with open(os.path.join(session.work, "replay", f"{shot}.txt"), encoding="utf-8") as lines:
        line = lines.read().split("\n")[1 + row]
    first = line.index(opening)
    last = line.index(">", first)
    click_at(session.browser, kind, (first + last) // 2 * 9 + 4, (row - 1) * 16 + 8, 720, 400)
    session.script.append("key " + key)
    time.sleep(0.3)


def type_name(session, kind, typed):
    """The file name typed: on the screen with a mouse, through the system keyboard's input on a
    touch screen, which the page focuses as the line entry starts."""
    browser = session.browser
    if kind == "touch":
        wait(browser, "the system keyboard's input in the line entry", "return document.activeElement.id === 'typing';")
        browser.send("#typing", typed)
        session.script.append("type " + typed)
    else:
        session.type(typed)


def press_enter(session, kind):
    """Enter: the keyboard's, or the key bar's on a touch screen."""
    if kind == "touch":
        session.tap("Enter")
    else:
        session.keys("Enter")


def answer_no_then_yes(session, kind, typed):
    """The file name typed, and on its confirmation line a click (or a tap) on <N=...> asks for it
    again; typed again, one on <Y or ENTER=correct> takes it. Each screen is the replay's."""
    type_name(session, kind, typed)
    press_enter(session, kind)
    asked = f"{kind}-{typed.lower()}-confirmation"
    session.check(asked)
    click_key_text(session, kind, asked, 25, "<N=", "N")
    # Typed before the screenshot, whose button takes the focus from the system keyboard's input.
    type_name(session, kind, typed)
    session.check(f"{kind}-{typed.lower()}-typed-again")
    press_enter(session, kind)
    click_key_text(session, kind, asked, 25, "<Y", "Y")


def check_first_tap(session):
    """A page that has seen no touch yet: its first tap brings up the key bar, which moves the
    screen from under the finger; the tap on "Select display graph" still opens the scale menu."""
    browser = session.browser
    touch_layout = "return document.body.classList.contains('touch');"
    if browser.run(touch_layout):
        session.failures.append("with no touch screen the page started in its touch layout")
        return
    click_entry(session, "touch", 2, ["Right", "Enter"])
    wait(browser, "the scale menu after the page's first tap", "const m = window.kovgraphPage.menu; return m && !m.bar;")
    session.check("first-tap-scale-menu")
    if not browser.run(touch_layout):
        session.failures.append("the page's first tap did not bring up its touch layout")


def check_set_up_by_touch(session, failures):
    """On a touch screen, the page started afresh: a tap on "Select display graph" opens the scale
    menu and a tap outside it is Esc; taps through the set-up (the automatic scale, N then Y on the
    confirmation line, 100 samples a screen) reach the graph --graph gives for the same choices,
    and a tap on the legend's <Q> returns to the main menu."""
    browser = session.browser
    bar = click_entry(session, "touch", 2, ["Right", "Enter"])
    if not bar["bar"]:
        failures.append(f"the first menu the page was told of is no bar: {bar}")
    popup = wait(browser, "the scale menu after a tap", "const m = window.kovgraphPage.menu; return m && !m.bar && m;")
    session.check("tapped-scale-menu")
    top, left, bottom, right = popup["box"]
    click_at(browser, "touch", (right + 3) * 9, (bottom + 3) * 16, 720, 400)
    session.script.append("key Esc")
    time.sleep(0.3)
    wait(browser, "the bar after a tap outside the scale menu", "const m = window.kovgraphPage.menu; return m && m.bar;")
    session.check("tapped-outside-scale-menu")
    click_entry(session, "touch", 2, ["Enter"])
    wait(browser, "the scale menu again", "const m = window.kovgraphPage.menu; return m && !m.bar;")
    click_entry(session, "touch", 1, ["Enter"])
    answer_no_then_yes(session, "touch", "FAST2V")
    session.tap("Enter")  # past the summary
    samples = wait(browser, "the samples menu", "const m = window.kovgraphPage.menu; return m && !m.bar && m;")
    steps = 3 - samples["current"]
    click_entry(session, "touch", 3, ["Down"] * steps + ["Enter"] if steps >= 0 else ["Up"] * -steps + ["Enter"])
    wait(browser, "the graph after the taps", "return window.kovgraphPage.graphWindow;")
    page = session.check("tapped-fast2v-graph", size="640x480")
    out = os.path.join(session.work, "replay-tapped")
    subprocess.run([session.replay, "--graph", "FAST2V", "--samples", "100", "--out", out], cwd=session.folder,
                   check=True, capture_output=True)
    same, why = same_pixels(page, os.path.join(out, "FAST2V.png"))
    if not same:
        failures.append(f"the graph reached by taps is not --graph FAST2V --samples 100's picture ({why})")
    print(f"{'ok' if same else 'FAILED'}: the graph reached by taps is --graph's")
    if click_legend(session, "touch", "tapped-fast2v-graph", "Q", "q", failures):
        wait(browser, "the main menu after a tap on <Q>", "return window.kovgraphPage.graphWindow === null;")
        session.check("tapped-q")
