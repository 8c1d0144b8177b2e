"""kovgraph-replay --csv and --summary against the independent reading, on the bundled examples
and on hostile files; the refusals with their causes, the statuses, RFC 4180 quoting.
usage: tables_test.py REPLAY EXAMPLES_DIR"""
import csv
import io
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_reader import Reading, repr_like  # noqa: E402

replay, examples = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def header(count, time="0.0001", period="0.05", caption="Hostile", mode_field=None):
    count_line = mode_field if mode_field is not None else "Number of samples: %5s" % count
    return ["KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", caption, "Mode: fast",
            "Trigger: manual", count_line, "Single sample time (sec):".ljust(34) + time,
            "Total sample period (sec):".ljust(34) + period, "Range: 2", "Offset: 0", "Calibration: factory",
            "End of header"]


def write(folder, name, lines, sep="\r\n"):
    with open(os.path.join(folder, name), "wb") as f:
        f.write((sep.join(lines) + sep).encode("latin-1"))


def run(folder, *arguments):
    done = subprocess.run([replay, *arguments], cwd=folder, capture_output=True)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def rows(text):
    check(text.endswith("\r\n") or text == "", "CSV rows end in CR LF")
    return list(csv.reader(io.StringIO(text, newline="")))


def read(folder, file):
    return Reading(open(os.path.join(folder, file), "rb").read())


def check_csv(folder, name, file):
    expected = read(folder, file)
    status, out, err = run(folder, "--csv", name)
    if not expected.header_read or not expected.samples_read:
        check(status == 1 and out == "", "%s: --csv refused with status 1 and nothing written" % name)
        check(expected.problem in err, "%s: --csv says '%s' on standard error, not %r" % (name, expected.problem, err))
        return
    check(status == 0, "%s: --csv status %d (%s)" % (name, status, err))
    table = rows(out)
    check(table[0] == ["sample", "time_s", "volts"], "%s: the CSV's header row" % name)
    check(len(table) - 1 == len(expected.samples), "%s: %d rows for %d samples" % (name, len(table) - 1,
                                                                                  len(expected.samples)))
    for k, (row, volts) in enumerate(zip(table[1:], expected.samples), 1):
        time = "" if expected.sample_time is None else "%.12g" % ((k - 1) * expected.sample_time)
        if row != [str(k), time, row[2]] or float(row[2]) != volts:
            check(False, "%s: row %d is %r, expected %d,%s,%r" % (name, k, row, k, time, volts))
            break


def check_summary_row(name, row, expected):
    check(row["problem"] == expected.problem, "%s: problem %r, expected %r" % (name, row["problem"], expected.problem))
    if not expected.header_read:
        return
    check(row["caption"] == expected.caption.decode("latin-1"), "%s: caption %r" % (name, row["caption"]))
    check(row["mode"] == expected.mode, "%s: mode %r" % (name, row["mode"]))
    check(row["range"] == expected.range.decode("latin-1"), "%s: range %r" % (name, row["range"]))
    if expected.sample_time is not None:
        check(float(row["sample_time_s"]) == expected.sample_time, "%s: sample time %r" % (name, row["sample_time_s"]))
        check(float(row["period_s"]) == expected.period, "%s: period %r" % (name, row["period_s"]))
    else:
        check(row["sample_time_s"] == row["period_s"] == "", "%s: a Timed recording gives no times" % name)
    v = expected.samples
    if not expected.samples_read:
        check(row["samples"] == row["min_v"] == "", "%s: no figures without the samples" % name)
        return
    check(row["samples"] == str(len(v)), "%s: samples %r, expected %d" % (name, row["samples"], len(v)))
    if not v:
        check(row["min_v"] == row["mean_v"] == row["first_v"] == "", "%s: no figures without samples" % name)
        return
    figures = {"min_v": min(v), "max_v": max(v), "first_v": v[0], "last_v": v[-1]}
    for column, value in figures.items():
        check(float(row[column]) == value, "%s: %s %r, expected %r" % (name, column, row[column], value))
    mean = sum(v) / len(v)
    if math.isnan(mean):
        check(row["mean_v"] == "nan", "%s: mean %r of infinities of both signs" % (name, row["mean_v"]))
    else:
        check(abs(float(row["mean_v"]) - mean) <= 1e-12 * max(1.0, abs(mean)),
              "%s: mean %r, expected %r" % (name, row["mean_v"], mean))
    check(row["min_at"] == str(v.index(min(v)) + 1), "%s: min_at %r" % (name, row["min_at"]))
    check(row["max_at"] == str(v.index(max(v)) + 1), "%s: max_at %r" % (name, row["max_at"]))


def main():
    folder = tempfile.mkdtemp(prefix="kovgraph-tables-")
    try:
        for file in sorted(os.listdir(examples)):
            shutil.copy(os.path.join(examples, file), folder)
        samples = ["%.3f" % (1 + 0.5 * ((i % 40) / 40.0)) for i in range(500)]
        write(folder, "COMMA.KOV", header(50, caption="Run 1, bench 2") + samples[:50])
        write(folder, "QUOTED.KOV", header(50, caption='"Quoted" caption') + samples[:50])
        write(folder, "INCH.KOV", header(3, caption='5" disk, "B" side') + ["1", "2", "3"])
        write(folder, "LFONLY.KOV", header(50) + samples[:50], sep="\n")
        write(folder, "NONUM.KOV", header(20) + ["abc", "V", "", "-", "+.e5"] * 4)
        write(folder, "MORESAMP.KOV", header(100) + samples)
        write(folder, "FEWSAMP.KOV", header(500) + samples[:100])
        write(folder, "SLOWFAST.KOV", header(500, time="0.05", period="25") + samples)
        write(folder, "SHORTHDR.KOV", header(500)[:12])
        write(folder, "BIGCOUNT.KOV", header(0, mode_field="Number of samples: 99999"))
        write(folder, "BEYOND.KOV", header(3) + ["1", "40.5", "1"])
        # Numbers beyond a double's range read as infinities.
        write(folder, "HUGE.KOV", header(3) + ["1e999", "-1e999", "1"])
        write(folder, "Capacitor-charge-2026.kov", header(30, caption="Long name") + samples[:30])
        rng = random.Random(7)
        with open(os.path.join(folder, "BINARY.KOV"), "wb") as f:
            f.write(bytes(rng.randrange(256) for _ in range(4096)))
        # Unreadable: a folder and a pipe by that name, and (for anyone but the superuser, who
        # reads everything) a file without read permission.
        os.mkdir(os.path.join(folder, "FOLDER.KOV"))
        os.mkfifo(os.path.join(folder, "FIFO.KOV"))
        write(folder, "LOCKED.KOV", header(3) + ["1", "2", "3"])
        os.chmod(os.path.join(folder, "LOCKED.KOV"), 0)
        unreadable = ["FOLDER.KOV", "FIFO.KOV", "LOCKED.KOV"]
        recordings = sorted(f for f in os.listdir(folder) if f.upper().endswith(".KOV") and f not in unreadable)

        # --csv: every recording by its own name, the short name by the name the user gives.
        for file in recordings:
            name = file[:-4]
            check_csv(folder, name, file)
        status, out, _ = run(folder, "--csv", "capaci~1")
        check(status == 0 and out == run(folder, "--csv", "Capacitor-charge-2026")[1],
              "the short name and the own name give the same CSV")

        # --summary: one row a name in the order given, every good row written beside refusals.
        names = [f[:-4] for f in recordings] + ["NOSUCH", "FOLDER", "FIFO", "LOCKED"]
        status, out, err = run(folder, "--summary", *names)
        check(status == 1, "--summary status %d with refused recordings (%s)" % (status, err))
        table = rows(out)
        check(table[0] == ["file", "name", "caption", "mode", "samples", "sample_time_s", "period_s", "range", "min_v",
                           "max_v", "mean_v", "min_at", "max_at", "first_v", "last_v", "problem"],
              "--summary's header row %r" % table[0])
        summary = [dict(zip(table[0], row)) for row in table[1:]]
        check(len(summary) == len(names), "--summary: %d rows for %d names" % (len(summary), len(names)))
        for name, file, row in zip(names, recordings, summary):
            check(row["file"] == file, "%s: file %r" % (name, row["file"]))
            check_summary_row(name, row, read(folder, file))
        check(summary[-4]["problem"] == "the file cannot be opened: No such file or directory",
              "a missing file: %r" % summary[-4]["problem"])
        check(summary[-3]["problem"] == "it is a folder, not a recording", "a folder: %r" % summary[-3]["problem"])
        check(summary[-2]["problem"] == "it is not a regular file (a device, a pipe or a socket)",
              "a pipe: %r" % summary[-2]["problem"])
        locked = "" if os.geteuid() == 0 else "the file cannot be opened: Permission denied"
        check(summary[-1]["problem"] == locked, "a file without read permission: %r" % summary[-1]["problem"])
        for name in ("NOSUCH", "FOLDER", "FIFO") + (() if os.geteuid() == 0 else ("LOCKED",)):
            status, out, err = run(folder, "--csv", name)
            check(status == 1 and out == "" and "nothing was written" in err, "--csv %s refused: %r" % (name, err))
        good = [f[:-4] for f in recordings if not read(folder, f).problem]
        status, _, _ = run(folder, "--summary", *good)
        check(status == 0, "--summary of good recordings only: status %d" % status)

        # The causes the issue names, in the words --graph and the window use too.
        expect = {
            "SLOWFAST": "the sample time 0.05 s is too long for the summary's rounding, "
                        "which takes less than 0.02147483648 s",
            "SHORTHDR": "the header has 12 fields, fewer than 14",
            "FEWSAMP": "the file has 114 fields, fewer than the 514 its sample count of 500 needs",
        }
        for name, problem in expect.items():
            row = next(r for r in summary if r["name"] == name)
            check(row["problem"] == problem, "%s: %r" % (name, row["problem"]))
            status, _, err = run(folder, "--graph", name, "--out", os.path.join(folder, "shots"))
            check(status == 2 and "(" + problem + ")" in err, "%s: --graph's standard error %r" % (name, err))
        # A script: the cause is a line on standard error where the box shows; the event lines
        # on standard output are the ones a script always gives.
        for name, problem in list(expect.items()) + [("NOSUCH", "the file cannot be opened: No such file or directory")]:
            script = os.path.join(folder, "open.txt")
            with open(script, "w") as f:
                # Past the summary panel and the samples menu where the refusal comes after them.
                past = "key Space\nkey Enter\n" if name == "FEWSAMP" else ""
                f.write("key Right Enter Enter\ntype %s\nkey Enter Y\n%swait 6\n" % (name, past))
            status, out, err = run(folder, "--out", os.path.join(folder, "shots"), script)
            check(status == 0 and out == "beep\npause 5 timeout\nend of script\n", "%s: the script's events %r" % (name, out))
            check(err == "kovgraph-replay: the missing-file box for %s.KOV: %s\n" % (name, problem),
                  "%s: the script's standard error %r" % (name, err))
        slow = next(r for r in summary if r["name"] == "SLOWFAST")
        check(slow["samples"] == "500" and slow["min_v"] != "", "the figures stay filled in beside a rounding problem")

        # --out: the same bytes, written whole; a refusal leaves no file.
        status, out, _ = run(folder, "--csv", "FAST2V")
        out_file = os.path.join(folder, "fast.csv")
        check(run(folder, "--csv", "FAST2V", "--out", out_file)[0] == 0, "--csv --out status")
        check(open(out_file, newline="").read() == out, "--csv --out writes what standard output gets")
        refused = os.path.join(folder, "refused.csv")
        check(run(folder, "--csv", "FEWSAMP", "--out", refused)[0] == 1 and not os.path.exists(refused),
              "a refused --csv leaves no file")
        check(run(folder, "--summary", "FAST2V", "--out", os.path.join(folder, "no", "such", "dir.csv"))[0] == 3,
              "a summary that cannot be written: status 3")

        # A command line the runner refuses: status 2.
        for arguments in (["--csv"], ["--csv", "A", "B"], ["--summary"], ["--csv", "A", "--from", "1"],
                          ["--csv", "--out", "x"], ["--summary", "A,B"]):
            check(run(folder, *arguments)[0] == 2, "%r: status 2" % arguments)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


sys.exit(main())
