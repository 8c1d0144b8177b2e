#!/usr/bin/env python3
"""Writes the example recordings in examples/ (deterministic: the same files every run).

Each file is laid out as the logger writes it: 14 header lines, then one sample in volts per
line, CR LF line ends. Header lines 1-4, 6, 7 and 12-14 are the logger's own notes; line 5 is
the caption, line 8 the sample count of a Fast recording (empty for a Timed one), lines 9 and 10
the sample time and total period of a Fast recording after a 34-character label (line 10 is the
count of a Timed one), line 11 the measurement range.

Usage: tools/make_examples.py [--out OUTPUT_DIR | OUTPUT_DIR]   (default: examples/ beside this folder)
"""
import argparse
import math
import os
import random


def label(text):
    """A label padded to the 34 characters that come before a Fast recording's time values."""
    assert len(text) <= 34
    return text.ljust(34)


def fast_header(caption, count, sample_time, range_volts):
    return [
        "KOVALENTOMETER",
        "Voltage data logger",
        "Firmware 2.00",
        "Channel A",
        caption,
        "Mode: fast",
        "Trigger: manual",
        "Number of samples: %5d" % count,
        label("Single sample time (sec):") + "%g" % sample_time,
        label("Total sample period (sec):") + "%g" % (sample_time * count),
        "Range: %d" % range_volts,
        "Offset: 0",
        "Calibration: factory",
        "End of header",
    ]


def timed_header(caption, count, interval_seconds, range_volts):
    return [
        "KOVALENTOMETER",
        "Voltage data logger",
        "Firmware 2.00",
        "Channel A",
        caption,
        "Mode: timed",
        "Interval: %d s" % interval_seconds,
        "",
        "Started by key press",
        "Number of samples: %5d" % count,
        "Range: %d" % range_volts,
        "Offset: 0",
        "Calibration: factory",
        "End of header",
    ]


def volts(values):
    return ["%.3f" % v for v in values]


def write(directory, name, lines):
    with open(os.path.join(directory, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "examples")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="output directory (default: examples/ beside this folder)")
    # The folder may also come as the only argument, as older callers give it.
    parser.add_argument("directory", nargs="?", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.out and args.directory:
        parser.error("give the output directory once, either with --out or on its own")
    directory = args.out or args.directory or default
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(2026)

    # A capacitor charging towards 1.8 V, sampled fast, on the 2 V range.
    count = 500
    samples = [1.8 * (1 - math.exp(-i / 90.0)) + rng.uniform(-0.004, 0.004) for i in range(count)]
    write(directory, "FAST2V.KOV", fast_header("Capacitor charge 100uF", count, 0.0001, 2) + volts(samples))

    # A 12 V battery discharging over a day, one sample a minute, on the 20 V range.
    count = 1000
    samples = [13.2 - 2.4 * (i / count) ** 3 - 0.4 * i / count + rng.uniform(-0.03, 0.03) for i in range(count - 1)]
    write(directory, "TIMED20V.KOV", timed_header("Battery discharge 12V", count, 60, 20) + volts(samples))

    # A reference cell wandering some tens of millivolts around 1.5 V: for the fine scales.
    count = 400
    level, samples = 1.5, []
    for i in range(count):
        level += rng.uniform(-0.006, 0.006) + (1.5 - level) * 0.05
        samples.append(level + 0.04 * math.sin(i / 25.0))
    write(directory, "REF1V5.KOV", fast_header("Reference cell drift", count, 0.0005, 2) + volts(samples))

    # A long recording of 5000 samples: a slow sine with a burst of ripple in the middle.
    count = 5000
    samples = []
    for i in range(count):
        v = 1.0 + 0.6 * math.sin(2 * math.pi * i / 1250.0)
        if 2000 <= i < 2600:
            v += 0.15 * math.sin(2 * math.pi * i / 12.0)
        samples.append(v + rng.uniform(-0.003, 0.003))
    write(directory, "LONG5000.KOV", fast_header("Mains adaptor ripple", count, 0.00002, 2) + volts(samples))


if __name__ == "__main__":
    main()
