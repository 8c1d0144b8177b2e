"""The overview on the page: the whole recording over the graph as each column's lowest and highest
sample (those of kovgraph-replay --csv), the window shown marked, the ends labelled; a click on
it moves the graph there (the replay's picture of that window); F3 and the Overview button show
and hide it, Esc and leaving the graph hide it, a zoom keeps it; no screenshot holds it
(drive_page.py calls these)."""
import time

from pointer_checks import click_at
from reading_checks import csv_rows, replay_csv, wait
from zoom_checks import F3, F7, F8, PGDN, Zooms

ESC = "\ue00c"
MODEL = "return window.kovgraphOverviewProbe.model;"


def samples_of_column(column, width, count):
    """The samples (from 0) column `column` of `width` stands for: each sample in one column."""
    first = column * count // width
    return first, max(first, (column + 1) * count // width - 1)


def marked_columns(first, last, width, count):
    """The columns that stand for any of samples `first` to `last` (from 1)."""
    hit = [c for c in range(width) if not (samples_of_column(c, width, count)[1] < first - 1
                                           or samples_of_column(c, width, count)[0] > last - 1)]
    return [hit[0], hit[-1]] if hit else None


def check_model(browser, rows, failures, where):
    """The model drawn is the whole recording's and marks the window shown."""
    model = wait(browser, f"the overview {where}", MODEL)
    w = browser.run("return window.kovgraphPage.graphWindow;")
    left, top, right, bottom = model["band"]
    width, count = right - left + 1, len(rows)
    ok = model["count"] == count and len(model["columns"]) == width
    for column, (low, high) in enumerate(model["columns"]):
        first, last = samples_of_column(column, width, count)
        volts = [float(rows[n + 1]["volts"]) for n in range(first, last + 1)]
        if (low, high) != (min(volts), max(volts)):
            failures.append(f"overview {where}: column {column} holds {low} to {high}, samples {first + 1} to "
                            f"{last + 1} of --csv {min(volts)} to {max(volts)}")
            ok = False
            break
    wanted = marked_columns(w["first"], w["last"], width, count)
    if model["mark"] != wanted:
        failures.append(f"overview {where}: the mark is columns {model['mark']}, the window of samples "
                        f"{w['first']} to {w['last']} stands in columns {wanted}")
        ok = False
    if not (model["labels"][0].startswith("Sample 1") and model["labels"][1].startswith(f"Sample {count}")):
        failures.append(f"overview {where}: the labels are {model['labels']}")
        ok = False
    # Drawn: the mark's strip in the mark's colour under the window's columns, and not beside them.
    strip = """const c = document.getElementById('overview'), [column, y] = arguments;
        const x = Math.floor((column + 0.5) * c.width / 640), row = Math.floor((y + 0.5) * c.height / 480);
        return Array.from(c.getContext('2d').getImageData(x, row, 1, 1).data.slice(0, 3));"""
    middle = (model["mark"][0] + model["mark"][1]) // 2 if model["mark"] else 0
    strip_row = (model["rows"][3] + model["rows"][4]) // 2
    inside = browser.run(strip, left + middle, strip_row)
    outside_column = model["mark"][1] + 20 if model["mark"] and model["mark"][1] + 20 < width else 0
    outside = browser.run(strip, left + outside_column, strip_row)
    if inside != [85, 255, 255] or outside == [85, 255, 255]:
        failures.append(f"overview {where}: the mark's strip is drawn {inside} at its column {middle} and "
                        f"{outside} at column {outside_column}")
        ok = False
    print(f"{'ok' if ok else 'FAILED'}: the overview {where} marks columns {model['mark']} for samples "
          f"{w['first']} to {w['last']}")
    return model


def pressed(browser):
    return browser.run("return document.getElementById('overview-button').getAttribute('aria-pressed');")


def check_overview(session, failures, accessibility):
    """On a page started afresh: LONG5000 opened in one step, two screens on; `accessibility(where)`
    runs axe-core."""
    browser = session.browser
    z = Zooms(session, failures)
    rows = csv_rows(replay_csv(session, "LONG5000"))
    browser.run("return Module.kovgraphOpenRecording('LONG5000.KOV');")
    first = z.settled("LONG5000 opened")
    z.listen()
    browser.run("""window.kovgraphOverviewProbe = {model: null};
        document.addEventListener('kovgraph-overview', (event) => {
          window.kovgraphOverviewProbe.model = event.detail.overview; });""")
    browser.press(PGDN, PGDN)
    z.settled("two screens on", before=first)

    screen_pixels = """const s = document.getElementById('screen');
        const d = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
        let h = 0; for (let i = 0; i < d.length; i += 1) h = (h * 31 + d[i]) | 0; return h;"""
    under = browser.run(screen_pixels)
    browser.click("#overview-button")
    model = check_model(browser, rows, failures, "shown by its button")
    if pressed(browser) != "true":
        failures.append(f"overview: shown, its button is aria-pressed {pressed(browser)}")
    # Over the picture only: the screenshot and the visible screen are the program's alone.
    z.same("with the overview shown", "--samples", "500", "--window", "50")
    if browser.run(screen_pixels) != under:
        failures.append("overview: shown, it changed the screen's own canvas")
    accessibility("the graph with its overview")

    # A click on the overview's column of sample 3260: the window around it, as the graph's keys
    # reach it (at 500 a screen a Right is 20 samples).
    left, top, right, bottom = model["band"]
    width = right - left + 1
    column = (3260 - 1) * width // model["count"]
    clicked = samples_of_column(column, width, model["count"])
    before = browser.run("const w = window.kovgraphPage.graphWindow; return [w.first, w.last, w.samples.length];")
    click_at(browser, "mouse", left + column, (top + bottom) // 2, 640, 480)
    moved = z.settled("a click on the overview", before=before)
    if not moved[0] <= clicked[0] + 1 <= moved[1] or moved[0] % 20:
        failures.append(f"overview: a click on column {column} (samples {clicked[0] + 1} to {clicked[1] + 1}) "
                        f"moved the window to samples {moved[0]} to {moved[1]}")
    else:
        z.same("moved by a click on the overview", "--samples", "500", "--window", str(moved[0] // 20))
    check_model(browser, rows, failures, "after the click")
    # A finger's tap does the same, here on the column of sample 1800 (the page's first touch,
    # which brings the key bar up under the screen: the tap acts where the finger came down).
    column = (1800 - 1) * width // model["count"]
    tapped = samples_of_column(column, width, model["count"])
    click_at(browser, "touch", left + column, (top + bottom) // 2, 640, 480)
    moved = z.settled("a tap on the overview", before=moved)
    if not moved[0] <= tapped[0] + 1 <= moved[1]:
        failures.append(f"overview: a tap on column {column} (samples {tapped[0] + 1} to {tapped[1] + 1}) "
                        f"moved the window to samples {moved[0]} to {moved[1]}")
    else:
        print(f"ok: a tap on the overview moved the window to samples {moved[0]} to {moved[1]}")

    # F3 hides and shows it, Esc hides it.
    browser.press(F3)
    wait(browser, "the overview hidden by F3", "return window.kovgraphOverviewProbe.model === null;")
    if pressed(browser) != "false":
        failures.append(f"overview: hidden by F3, its button is aria-pressed {pressed(browser)}")
    browser.press(F3)
    wait(browser, "the overview shown by F3", MODEL)
    browser.press(ESC)
    wait(browser, "the overview hidden by Esc", "return window.kovgraphOverviewProbe.model === null;")
    # The program never saw those keys: the picture is the same window's.
    z.same("after F3, F3 and Esc", "--samples", "500", "--window", str(moved[0] // 20))

    # A zoom keeps it over its view, which it marks.
    browser.press(F3)
    wait(browser, "the overview shown again", MODEL)
    z.zoom("F7 under the overview", F7)
    check_model(browser, rows, failures, "over the zoomed view")
    z.zoom("F8 under the overview", F8)

    # Leaving the graph hides it, and its button has nothing to show.
    browser.press("q")
    wait(browser, "the overview hidden with the graph", "return window.kovgraphOverviewProbe.model === null;")
    state = browser.run("const b = document.getElementById('overview-button');"
                        "return [b.disabled, b.getAttribute('aria-pressed'), document.getElementById('overview').hidden];")
    if state != [True, "false", True]:
        failures.append(f"overview: after Q its button is disabled, aria-pressed, canvas hidden: {state}")
    time.sleep(0.2)
    keys = browser.run("return document.getElementById('keys').textContent;")
    if "F3" not in keys or "overview" not in keys:
        failures.append("overview: the Keys panel does not name F3 and the overview")
