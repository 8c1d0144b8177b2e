"""The page's readout, description and CSV checked against kovgraph-replay --csv and --summary,
and its pointer and touch as the keys a user would press (drive_page.py calls these)."""
import csv
import io
import os
import subprocess
import time

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def replay_csv(session, name):
    return subprocess.run([session.replay, "--csv", name], cwd=session.folder, check=True,
                          capture_output=True).stdout


def csv_rows(data):
    return {int(row["sample"]): row for row in csv.DictReader(io.StringIO(data.decode()))}


def wait(browser, what, script, seconds=10.0):
    deadline = time.monotonic() + seconds
    while True:
        value = browser.run(script)
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def screen_offset(browser, x, y):
    """The offset from the screen's centre, in CSS pixels, of pixel (x, y) of the graph's picture."""
    box = browser.run("const b = document.getElementById('screen').getBoundingClientRect();"
                      "return [b.width, b.height];")
    return round((x + 0.5) / 640 * box[0] - box[0] / 2), round((y + 0.5) / 480 * box[1] - box[1] / 2)


def pointer(browser, kind, moves):
    """Pointer actions over the screen: ("move", x, y) in the graph's pixels, "down", "up"."""
    origin = {ELEMENT: browser.element("#screen")}
    actions = []
    for move in moves:
        if move[0] == "away":
            actions.append({"type": "pointerMove", "origin": "viewport", "x": 1, "y": 1, "duration": 0})
        elif move[0] == "move":
            dx, dy = screen_offset(browser, move[1], move[2])
            actions.append({"type": "pointerMove", "origin": origin, "x": dx, "y": dy,
                            "duration": move[3] if len(move) > 3 else 0})
        else:
            actions.append({"type": "pointer" + move.capitalize(), "button": 0})
    browser.call("POST", f"{browser.session}/actions", {"actions": [{
        "type": "pointer", "id": kind, "parameters": {"pointerType": kind}, "actions": actions}]})
    browser.call("DELETE", f"{browser.session}/actions")


def overlay_drawn(browser):
    return browser.run("""const c = document.getElementById('readout');
        if (c.hidden || !c.width || !c.height) return 0;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let n = 0; for (let i = 3; i < d.length; i += 4) if (d[i]) n += 1; return n;""")


def same_reading(readout, rows, failures, how):
    """The readout's sample, time and value are that sample's row of --csv."""
    row = rows.get(readout["sample"])
    if row is None:
        failures.append(f"{how}: the readout's sample {readout['sample']} has no row in --csv")
        return
    got = (readout["time"], float(readout["volts"]))
    wanted = (row["time_s"], float(row["volts"]))
    if got != wanted:
        failures.append(f"{how}: sample {readout['sample']} reads {got}, --csv has {wanted}")
    line = readout["lines"][0]
    if f"Sample {readout['sample']}" not in line or readout["volts"] not in line:
        failures.append(f"{how}: the readout's first line {line!r} does not give the sample and value")
    print(f"{'ok' if got == wanted else 'FAILED'}: {how}: sample {readout['sample']} {got}")


def figures(rows, first, last):
    volts = [float(rows[n]["volts"]) for n in range(first, last + 1)]
    return min(volts), max(volts), sum(volts) / len(volts), volts[0], volts[-1]


def check_description(browser, rows, failures, where):
    """The mirror holds the graph's description alone, its figures those of --csv's rows."""
    w = browser.run("return window.kovgraphPage.graphWindow;")
    mirror = browser.run("return Array.from(document.querySelectorAll('#mirror > div'), d => d.textContent);")
    low, high, mean, first, last = figures(rows, w["first"], w["last"])
    said = (float(w["min"]), float(w["max"]), float(w["firstValue"]), float(w["lastValue"]))
    ok = said == (low, high, first, last) and abs(float(w["mean"]) - mean) <= 1e-12 * max(1, abs(mean))
    if not ok:
        failures.append(f"{where}: the window's figures {said} {w['mean']} are not --csv's "
                        f"{(low, high, first, last)} {mean}")
    wanted_range = f"Samples {w['first']} to {w['last']} of {w['count']}"
    if len(mirror) != 4 or not mirror[1].startswith(wanted_range) or w["file"] not in mirror[0]:
        failures.append(f"{where}: the mirror of the graph is {mirror}")
        ok = False
    table = browser.run("return document.querySelectorAll('#samples-table tbody tr').length;")
    if table != w["last"] - w["first"] + 1:
        failures.append(f"{where}: the table holds {table} rows for samples {w['first']} to {w['last']}")
        ok = False
    print(f"{'ok' if ok else 'FAILED'}: the description of {where}: {mirror[1] if len(mirror) > 1 else mirror}")
    return w


def check_readout(session, name, failures):
    """On the graph of NAME: pointer, keys and touch give --csv's values; the screenshot stays the
    program's; Download CSV gives --csv's bytes."""
    browser = session.browser
    data = replay_csv(session, name)
    rows = csv_rows(data)
    wait(browser, "the graph's window", "return window.kovgraphPage.graphWindow;")
    w = check_description(browser, rows, failures, f"the graph of {name}")
    left, top, right, bottom = w["plot"]
    # The pointer over the plot area reads the sample there.
    pointer(browser, "mouse", [("move", (left + right) // 3, (top + bottom) // 2)])
    readout = wait(browser, "the readout under the pointer", "return window.kovgraphPage.readout;")
    same_reading(readout, rows, failures, "the pointer")
    if not overlay_drawn(browser):
        failures.append("the readout is not drawn over the screen")
    session.check(f"{name.lower()}-readout-shown")  # the screenshot is the program's picture alone
    # Off the picture, nothing is read and nothing drawn.
    pointer(browser, "mouse", [("away",)])
    wait(browser, "the readout gone", "return window.kovgraphPage.readout === null;")
    if overlay_drawn(browser):
        failures.append("the readout's drawing stays after the pointer left the graph")
    # The keys: F2 shows a cursor on the middle sample, Ctrl+Right one sample, Ctrl+Shift+Right a
    # division; the program never gets them (the replay's shot after no key stays equal).
    browser.press("\ue032")
    start = wait(browser, "the cursor", "return window.kovgraphPage.readout;")
    same_reading(start, rows, failures, "F2's cursor")
    keys = [{"type": "keyDown", "value": "\ue009"}]
    for _ in range(3):
        keys += [{"type": "keyDown", "value": "\ue014"}, {"type": "keyUp", "value": "\ue014"}]
    keys += [{"type": "keyDown", "value": "\ue008"}, {"type": "keyDown", "value": "\ue014"},
             {"type": "keyUp", "value": "\ue014"}, {"type": "keyUp", "value": "\ue008"}, {"type": "keyUp", "value": "\ue009"}]
    browser.call("POST", f"{browser.session}/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": keys}]})
    moved = wait(browser, "the cursor moved", "const r = window.kovgraphPage.readout;"
                 f"return r && r.sample !== {start['sample']} && r.sample;")
    time.sleep(0.2)
    moved = browser.run("return window.kovgraphPage.readout;")
    step = moved["sample"] - start["sample"]
    if step <= 3:
        failures.append(f"Ctrl+Right three times and Ctrl+Shift+Right moved the cursor {step} samples")
    same_reading(moved, rows, failures, f"the cursor {step} samples on")
    session.check(f"{name.lower()}-cursor-shown")
    browser.press("\ue032")
    wait(browser, "the cursor hidden", "return window.kovgraphPage.readout === null;")
    # A finger's tap on the graph reads the sample there.
    pointer(browser, "touch", [("move", (left + right) * 2 // 3, (top + bottom) // 2), "down", "up"])
    tapped = wait(browser, "the readout of a tap", "return window.kovgraphPage.readout;")
    same_reading(tapped, rows, failures, "a tap")
    # The first touch turned the page to its touch layout; the checks after these expect a mouse's.
    browser.run("document.body.classList.remove('touch'); window.dispatchEvent(new Event('resize'));")
    # Download CSV: the bytes of kovgraph-replay --csv.
    target = os.path.join(session.downloads, f"{name}.csv")
    browser.click("#download-csv")
    deadline = time.monotonic() + 10
    while not os.path.exists(target) and time.monotonic() < deadline:
        time.sleep(0.05)
    got = open(target, "rb").read() if os.path.exists(target) else None
    if got != data:
        failures.append(f"Download CSV of {name}: {len(got or b'')} bytes unlike --csv's {len(data)}")
    print(f"{'ok' if got == data else 'FAILED'}: Download CSV of {name} is --csv's {len(data)} bytes")
    if os.path.exists(target):
        os.remove(target)
    browser.run("document.getElementById('screen').focus();")


def check_moves(session, name, moves, failures):
    """After many moves of the window each announcement is short and names its range alone, and the
    mirror keeps nothing of an earlier window."""
    browser = session.browser
    rows = csv_rows(replay_csv(session, name))
    told_before = len(browser.run("return window.kovgraphPage.announced;"))
    for _ in range(moves):
        session.keys("Right")
    time.sleep(0.5)
    w = check_description(browser, rows, failures, f"{name} after {moves} moves")
    told = browser.run("return window.kovgraphPage.announced;")[told_before:]
    last = told[-1] if told else ""
    wanted = f"Samples {w['first']} to {w['last']} of {w['count']}"
    too_long = [t for t in told if len(t) >= 200]
    if not last.startswith(wanted) or too_long:
        failures.append(f"after {moves} moves the last announcement is {last!r}; {len(too_long)} of 200 or more")
    mirror = " ".join(browser.run("return Array.from(document.querySelectorAll('#mirror > div'), d => d.textContent);"))
    if mirror.count("Samples ") != 1:
        failures.append(f"after {moves} moves the mirror holds more than its window: {mirror!r}")
    print(f"{'ok' if last.startswith(wanted) and not too_long else 'FAILED'}: after {moves} moves: {last!r}")


def check_missing_cause(browser, file, failures):
    """The missing-file box's cause is in the status line and the mirror while the box shows."""
    told = wait(browser, "the missing file's cause", "return window.kovgraphPage.missingFile;")
    status = browser.run("return document.getElementById('status').textContent;")
    mirror = browser.run("return document.getElementById('mirror').textContent;")
    ok = told["cause"] and told["cause"] in status and file in status and told["cause"] in mirror
    if not ok:
        failures.append(f"the missing file's cause {told} is not in the status line {status!r} and the mirror")
    print(f"{'ok' if ok else 'FAILED'}: the missing file's cause: {status!r}")


def downloaded(session, name, seconds=10.0):
    target = os.path.join(session.downloads, name)
    deadline = time.monotonic() + seconds
    while not os.path.exists(target) and time.monotonic() < deadline:
        time.sleep(0.05)
    if not os.path.exists(target):
        return None
    time.sleep(0.2)  # written whole
    with open(target, "rb") as file:
        data = file.read()
    os.remove(target)
    return data


def check_figure(session, name, failures):
    """Download figure gives kovgraph-replay --figure x.svg's bytes, of the window shown and of the
    whole recording; Print prints that figure alone."""
    browser = session.browser
    w = wait(browser, "the graph's window", "return window.kovgraphPage.graphWindow;")
    for choice, stem, options in (("window", f"{name}-{w['first']}-{w['last']}", ["--from", str(w["first"]), "--to", str(w["last"])]),
                                  ("whole", name, [])):
        browser.run(f"document.getElementById('figure-range').value = '{choice}';")
        browser.click("#download-figure")
        got = downloaded(session, f"{stem}.svg")
        out = os.path.join(session.work, "replay-figure.svg")
        subprocess.run([session.replay, "--figure", out, name] + options, cwd=session.folder, check=True,
                       capture_output=True)
        with open(out, "rb") as file:
            wanted = file.read()
        if got != wanted:
            failures.append(f"Download figure ({choice}) of {name}: {len(got or b'')} bytes, not the "
                            f"{len(wanted)} of --figure x.svg {' '.join(options)}")
        print(f"{'ok' if got == wanted else 'FAILED'}: Download figure ({choice}) is --figure's {len(wanted)} bytes")
    # Print: in print media only the figure shows, the screen and the toolbar do not.
    browser.run("window.kovgraphPrinted = 0; window.print = () => { window.kovgraphPrinted += 1; };")
    browser.click("#print-figure")
    wait(browser, "the print", "return window.kovgraphPrinted;")
    browser.cdp("Emulation.setEmulatedMedia", {"media": "print"})
    shown = browser.run("""const seen = (e) => e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0;
        const img = document.querySelector('#printed-figure img');
        return {figure: seen(img) && img.naturalWidth > 0, screen: seen(document.getElementById('screen')),
                toolbar: seen(document.getElementById('toolbar'))};""")
    browser.cdp("Emulation.setEmulatedMedia", {"media": ""})
    if shown != {"figure": True, "screen": False, "toolbar": False}:
        failures.append(f"printed, the page shows {shown}")
    print(f"{'ok' if shown['figure'] and not shown['screen'] else 'FAILED'}: Print shows the figure alone {shown}")
    browser.run("document.getElementById('figure-range').value = 'window';"
                "document.getElementById('screen').focus();")

