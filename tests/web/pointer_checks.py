"""The page's pointer and touch as the keys a user would press: clicks and taps on the menu entries
the program says are where, outside a pop-up, on keys the screen names, the wheel and a swipe on
the graph; each checked by the replay's shots after those keys (drive_page.py calls these)."""
import os
import time

from reading_checks import ELEMENT, wait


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
    # The legend's Q where the replay's shot prints it.
    with open(os.path.join(session.work, "replay", f"{name}-swiped.txt"), encoding="utf-8") as shot:
        places = [line.split() for line in shot if line.startswith("print ") and line.rstrip().endswith('"Q"')]
    if not places:
        failures.append(f"{name}: the replay's shot prints no Q in the legend")
        return
    row, column = int(places[0][1]), int(places[0][2])
    click_at(browser, "mouse", (column - 1) * 8 + 4, (row - 1) * 8 + 4, 640, 480)
    session.script.append("key q")
    wait(browser, "the main menu after a click on <Q>", "return window.kovgraphPage.graphWindow === null;")
    session.check(f"{name}-clicked-q")


def click_yes(session):
    """A click on the Y of the confirmation line ("<Y or ENTER=correct>" from its first cell, on
    the last row) presses Y."""
    time.sleep(0.3)
    click_at(session.browser, "mouse", 1 * 9 + 4, 24 * 16 + 8, 720, 400)
    session.script.append("key Y")
    time.sleep(0.3)
