"""kovgraph-replay --figure: the PDF (pdfinfo, pdftotext, pdffonts), the SVG (valid XML, one point
a sample, two a pixel column where samples outnumber them, no peak lost, ticks over the span),
the PNG's size, the legend, --from/--to, and refusals that leave no file.
usage: figure_test.py REPLAY EXAMPLES_DIR"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_reader import Reading  # noqa: E402

replay, examples = sys.argv[1], sys.argv[2]
SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(folder, *arguments):
    done = subprocess.run([replay, *arguments], cwd=folder, capture_output=True, text=True)
    return done.returncode, done.stderr


def tool(*arguments):
    return subprocess.run(arguments, capture_output=True, text=True, check=True).stdout


def svg_parts(path):
    root = ET.parse(path).getroot()
    clip = root.find(SVG + "clipPath/" + SVG + "rect")
    plot = {k: float(clip.get(k)) for k in ("x", "y", "width", "height")}
    traces = [[tuple(map(float, p.split(","))) for p in line.get("points").split()]
              for line in root.iter(SVG + "polyline") if line.get("class") == "trace"]
    texts = {}
    for text in root.iter(SVG + "text"):
        texts.setdefault(text.get("class"), []).append((float(text.get("x")), float(text.get("y")), text.text))
    return plot, traces, texts


def is_125(step):
    mantissa = step / 10 ** __import__("math").floor(__import__("math").log10(step))
    return any(abs(mantissa - m) < 1e-6 for m in (1, 2, 5, 10))


def check_ticks(name, ticks, low, high):
    """Tick numbers over the axis from low to high, at one 1-2-5 step."""
    values = [float(t[2]) for t in ticks]
    check(len(values) >= 2, "%s: %d ticks" % (name, len(values)))
    if len(values) < 2:
        return
    steps = [b - a for a, b in zip(values, values[1:])]
    step = steps[0]
    check(all(abs(s - step) < step * 1e-6 for s in steps) and is_125(step), "%s: tick steps %r" % (name, steps))
    check(values[0] >= low - step * 1e-6 and values[0] - low < step, "%s: first tick %r for %r" % (name, values[0], low))
    check(values[-1] <= high + step * 1e-6 and high - values[-1] < step,
          "%s: last tick %r for %r" % (name, values[-1], high))


def volts_at(path, texts, y):
    """The voltage of a height on the plot, from the y ticks' numbers and their grid lines."""
    root = ET.parse(path).getroot()
    rows = sorted((float(p[0].split(",")[1]) for p in
                   (line.get("points").split() for line in root.iter(SVG + "polyline") if line.get("class") == "grid")
                   if p[0].split(",")[1] == p[1].split(",")[1]), reverse=True)
    values = [float(t[2]) for t in texts["ytick"]]
    (y0, v0), (y1, v1) = (rows[0], values[0]), (rows[-1], values[-1])
    return v0 + (y0 - y) * (v1 - v0) / (y0 - y1)


def main():
    folder = tempfile.mkdtemp(prefix="kovgraph-figure-")
    try:
        for file in os.listdir(examples):
            shutil.copy(os.path.join(examples, file), folder)
        head = ["KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", "Slow sweep", "Mode: fast",
                "Trigger: manual", "Number of samples:  5000", "Single sample time (sec):".ljust(34) + "0.005",
                "Total sample period (sec):".ljust(34) + "25", "Range: 2", "Offset: 0", "Calibration: factory",
                "End of header"]
        sweep = ["%.3f" % (1 + (i % 100) / 100.0) for i in range(5000)]
        with open(os.path.join(folder, "SWEEP.KOV"), "wb") as f:
            f.write("\r\n".join(head + sweep).encode() + b"\r\n")
        comma = list(head)
        comma[4] = "Run 1, bench 2"
        with open(os.path.join(folder, "COMMA.KOV"), "wb") as f:
            f.write("\r\n".join(comma + sweep).encode() + b"\r\n")
        few = list(head)
        with open(os.path.join(folder, "FEWSAMP.KOV"), "wb") as f:
            f.write("\r\n".join(few + sweep[:100]).encode() + b"\r\n")
        os.mkdir(os.path.join(folder, "FOLDER.KOV"))
        huge = list(head)
        huge[7] = "Number of samples:     4"
        with open(os.path.join(folder, "HUGE.KOV"), "wb") as f:
            f.write("\r\n".join(huge + ["1e999", "1.5", "-1e999", "0.5"]).encode() + b"\r\n")
        fast = Reading(open(os.path.join(folder, "FAST2V.KOV"), "rb").read())
        long = Reading(open(os.path.join(folder, "LONG5000.KOV"), "rb").read())

        # PDF: one page, the caption, the axis titles and the tick numbers as text, fonts embedded.
        check(run(folder, "--figure", "f.pdf", "FAST2V")[0] == 0, "FAST2V as PDF")
        check(run(folder, "--figure", "f.svg", "FAST2V")[0] == 0, "FAST2V as SVG")
        info = tool("pdfinfo", os.path.join(folder, "f.pdf"))
        check("Pages:           1" in info, "the PDF has one page: %s" % info)
        words = tool("pdftotext", os.path.join(folder, "f.pdf"), "-")
        _, traces, texts = svg_parts(os.path.join(folder, "f.svg"))
        for wanted in [fast.caption.decode(), "FAST2V.KOV", "Time from the first sample (s)", "Voltage (V)"] + \
                [t[2] for t in texts["xtick"] + texts["ytick"]]:
            check(wanted in words, "the PDF's text holds %r" % wanted)
        fonts = tool("pdffonts", os.path.join(folder, "f.pdf")).splitlines()[2:]
        check(fonts and all(line.split()[-5] == "yes" for line in fonts), "every font embedded: %r" % fonts)

        # SVG: one point a sample at 500 samples, ticks over the time span.
        check(len(traces) == 1 and len(traces[0]) == len(fast.samples) == 500,
              "500 samples give 500 points, not %r" % [len(t) for t in traces])
        span = (len(fast.samples) - 1) * fast.sample_time
        check_ticks("FAST2V's time axis", texts["xtick"], 0, span)
        check(texts["title"][0][2] == "%s (FAST2V.KOV)" % fast.caption.decode(), "the title %r" % texts["title"])

        # 5000 samples at 800 wide: a pixel column's minimum and maximum each, no peak lost.
        check(run(folder, "--figure", "l.svg", "--size", "800x500", "LONG5000")[0] == 0, "LONG5000 as SVG")
        plot, traces, texts = svg_parts(os.path.join(folder, "l.svg"))
        columns = int(plot["width"])
        check(len(traces[0]) == 2 * columns, "%d points for %d columns" % (len(traces[0]), columns))
        xs = sorted(set(round(x, 2) for x, _ in traces[0]))
        check(len(xs) == columns, "one x a column: %d" % len(xs))
        top, bottom = min(y for _, y in traces[0]), max(y for _, y in traces[0])
        check(abs(volts_at(os.path.join(folder, "l.svg"), texts, top) - max(long.samples)) < 0.005, "the maximum %r is drawn" % max(long.samples))
        check(abs(volts_at(os.path.join(folder, "l.svg"), texts, bottom) - min(long.samples)) < 0.005, "the minimum %r is drawn" % min(long.samples))
        check_ticks("LONG5000's time axis", texts["xtick"], 0, 4999 * long.sample_time)

        # The same SVG every time, byte for byte.
        first = open(os.path.join(folder, "l.svg"), "rb").read()
        run(folder, "--figure", "l.svg", "--size", "800x500", "LONG5000")
        check(open(os.path.join(folder, "l.svg"), "rb").read() == first, "the SVG is the same each time")

        # --from 12.5s --to 15s: the axis starts and ends there.
        check(run(folder, "--figure", "w.svg", "--from", "12.5s", "--to", "15s", "SWEEP")[0] == 0, "SWEEP 12.5s to 15s")
        plot, traces, texts = svg_parts(os.path.join(folder, "w.svg"))
        check_ticks("12.5 s to 15 s", texts["xtick"], 12.5, 15)
        for x, _, value in texts["xtick"]:
            at = 12.5 + (x - plot["x"]) / plot["width"] * 2.5
            check(abs(at - float(value)) < 0.01, "tick %s stands at %.3f s" % (value, at))
        check(len(traces[0]) == 501, "12.5 s to 15 s at 5 ms: 501 samples, not %d" % len(traces[0]))
        check(run(folder, "--figure", "n.svg", "--from", "2501", "--to", "3001", "SWEEP")[0] == 0, "sample numbers")
        check(svg_parts(os.path.join(folder, "n.svg"))[1][0] == traces[0], "samples 2501 to 3001 are 12.5 s to 15 s")

        # Values beyond a double's range are left out of the trace; the rest is drawn.
        check(run(folder, "--figure", "h.svg", "HUGE")[0] == 0, "HUGE as SVG")
        _, traces, texts = svg_parts(os.path.join(folder, "h.svg"))
        check(len(traces[0]) == 2 and all(v.replace(".", "").replace("-", "").isdigit()
                                          for v in (t[2] for t in texts["ytick"])),
              "HUGE: the two finite samples on finite ticks: %r %r" % (traces, texts["ytick"]))

        # PNG: the size asked for, or A4 landscape at its dots per inch.
        for arguments, size in ((["--size", "640x400"], (640, 400)), (["--dpi", "150"], (1754, 1240))):
            check(run(folder, "--figure", "p.png", *arguments, "TIMED20V")[0] == 0, "PNG %r" % arguments)
            with open(os.path.join(folder, "p.png"), "rb") as f:
                header = f.read(24)
            check(header[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", header[16:24]) == size,
                  "PNG %r is %r" % (arguments, struct.unpack(">II", header[16:24])))
        _, _, texts = svg_parts(os.path.join(folder, "f.svg"))
        check(run(folder, "--figure", "t.svg", "TIMED20V")[0] == 0, "TIMED20V as SVG")
        _, _, texts = svg_parts(os.path.join(folder, "t.svg"))
        check(texts["xtitle"][0][2] == "Sample number (no sample time given)", "a Timed axis %r" % texts["xtitle"])

        # Two recordings: both in the legend, no title of their own.
        check(run(folder, "--figure", "two.svg", "FAST2V", "REF1V5")[0] == 0, "two recordings")
        _, traces, texts = svg_parts(os.path.join(folder, "two.svg"))
        legend = [t[2] for t in texts.get("legend", [])]
        check(len(traces) == 2 and any("FAST2V.KOV" in t for t in legend) and any("REF1V5.KOV" in t for t in legend),
              "the legend names both: %r" % legend)
        check("title" not in texts, "no title without --title")
        check(run(folder, "--figure", "two.pdf", "--title", "A & B <both>", "FAST2V", "REF1V5")[0] == 0, "a title")
        check("A & B <both>" in tool("pdftotext", os.path.join(folder, "two.pdf"), "-"), "the title in the PDF")

        # Refused: the cause on standard error, status 1, and no file (an earlier one left as it was).
        with open(os.path.join(folder, "kept.pdf"), "wb") as f:
            f.write(b"earlier")
        before = sorted(os.listdir(folder))
        for name, cause in (("FEWSAMP", "the file has 114 fields, fewer than the 5014 its sample count of 5000 needs"),
                            ("COMMA", "it holds no samples to draw"),
                            ("NOSUCH", "the file cannot be opened: No such file or directory"),
                            ("FOLDER", "it is a folder, not a recording")):
            status, err = run(folder, "--figure", "kept.pdf", "FAST2V", name)
            check(status == 1 and cause in err, "%s refused with %r: %d %r" % (name, cause, status, err))
        check(open(os.path.join(folder, "kept.pdf"), "rb").read() == b"earlier", "the earlier file is kept")
        check(sorted(os.listdir(folder)) == before, "no file is left behind")
        for arguments in (["--figure", "x.txt", "FAST2V"], ["--figure", "x.pdf", "--size", "10x10", "FAST2V"],
                          ["--figure", "x.pdf", "--dpi", "300", "FAST2V"], ["--figure", "x.svg", "--from", "a", "FAST2V"],
                          ["--figure", "x.svg", "--from", "3s", "TIMED20V"], ["--figure", "x.svg"],
                          ["--figure", "x.svg", "--from", "20", "--to", "10", "FAST2V"],
                          ["--figure", "x.png", "--size", "20000x20000", "FAST2V"],
                          ["--figure", "x.png", "--dpi", "2400", "FAST2V"]):
            check(run(folder, *arguments)[0] == 2, "%r: status 2" % arguments)
        check(sorted(os.listdir(folder)) == before, "refused choices leave no file")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


sys.exit(main())
