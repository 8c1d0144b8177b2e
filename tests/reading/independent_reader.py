"""A reading of KOVALENTOMETER recordings written apart from the program, from the file format's
rules alone: the fields, the number-reading rule, the header's meaning and the viewer's limits.
The tests compare kovgraph-replay's --csv, --summary and --figure with it."""
import math
import struct
from fractions import Fraction

HEADER_FIELDS = 14


def fields(data):
    """The fields of a file's bytes, in order."""
    end = len(data)
    cut = data.find(b"\x1a")
    if cut >= 0:
        end = cut
    i = 0
    out = []
    while True:
        while i < end and data[i] in b" \t\n":
            i += 1
        if i >= end:
            return out
        if data[i] == ord('"'):
            close = data.find(b'"', i + 1, end)
            value = data[i + 1:close if close >= 0 else end]
            i = close + 1 if close >= 0 else end
            while i < end and data[i] == ord(" "):
                i += 1
            if i < end and data[i] == ord(","):
                i += 1
            elif i < end and data[i] == ord("\r"):
                i += 1
                if i < end and data[i] == ord("\n"):
                    i += 1
            out.append(bytes(value))
            continue
        value = bytearray()
        while i < end:
            c = data[i]
            i += 1
            if c == ord(","):
                break
            if c == ord("\r"):
                if i < end and data[i] == ord("\n"):
                    i += 1
                break
            if c == ord("\n"):
                if i < end and data[i] == ord("\r"):
                    i += 1
                continue
            if c == 0:
                continue
            value.append(c)
        out.append(bytes(value).rstrip(b" "))


def number(text):
    """The leading number of a text; 0 where there is none. Blanks are passed over anywhere."""
    s = bytes(c for c in text if c not in b" \t\r\n").upper()
    if s.startswith(b"&H"):
        digits = b""
        for c in s[2:]:
            if chr(c) in "0123456789ABCDEF":
                digits += bytes([c])
            else:
                break
        return float(int(digits, 16)) if digits else 0.0
    if s.startswith(b"&O") or (s.startswith(b"&") and s[1:2].isdigit()):
        digits = b""
        for c in s[2 if s.startswith(b"&O") else 1:]:
            if chr(c) in "01234567":
                digits += bytes([c])
            else:
                break
        return float(int(digits, 8)) if digits else 0.0
    i = 0
    if s[i:i + 1] in (b"+", b"-"):
        i += 1
    mantissa_start = i
    seen_point = False
    digits = 0
    while i < len(s) and (s[i:i + 1].isdigit() or (s[i:i + 1] == b"." and not seen_point)):
        if s[i:i + 1] == b".":
            seen_point = True
        else:
            digits += 1
        i += 1
    if digits == 0:
        return 0.0
    text = s[:i].decode()
    if i < len(s) and s[i:i + 1] in (b"E", b"D"):
        j = i + 1
        if s[j:j + 1] in (b"+", b"-"):
            j += 1
        k = j
        while k < len(s) and s[k:k + 1].isdigit():
            k += 1
        if k > j:
            text += "e" + s[i + 1:k].decode()
    del mantissa_start
    try:
        return float(text)
    except OverflowError:
        return math.inf if not text.startswith("-") else -math.inf


def single(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def half_even(x):
    """Fraction or float to the nearest integer, halves to even."""
    x = Fraction(x)
    floor = math.floor(x)
    rest = x - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2 == 1):
        return floor + 1
    return floor


def shortest_single(x):
    for p in range(1, 10):
        text = "%.*g" % (p, x)
        if single(float(text)) == x:
            return float(text)
    return x


class Reading:
    def __init__(self, data):
        self.problem = ""
        self.header_read = False
        self.samples = []
        self.caption = self.mode = self.range = None
        self.sample_time = None  # Fast: the header's time as it stands, at single precision
        f = fields(data)
        if len(f) < HEADER_FIELDS:
            self.problem = "the header has %d %s, fewer than 14" % (len(f), "field" if len(f) == 1 else "fields")
            return
        trimmed = [x.strip(b" ") for x in f[:HEADER_FIELDS]]
        self.caption = trimmed[4]
        fast = trimmed[7] != b""
        self.mode = "Fast" if fast else "Timed"
        count_text = trimmed[7] if fast else trimmed[9]
        self.range = trimmed[10]
        if fast:
            t = number(trimmed[8][34:])
            period = number(trimmed[9][34:])
            for what, value in (("sample time", t), ("total sample period", period)):
                if abs(value) > 3.4028234663852886e38:
                    self.problem = "the %s %s s is beyond single precision" % (what, repr_like(value))
                    return
            t, period = single(t), single(period)
        count = number(count_text[-5:])
        line_count = half_even(count + (14 if fast else 13))
        if not -32768 <= line_count <= 32767 or not -32768 <= half_even(count) <= 32767:
            self.problem = ("the sample count %s is more than the viewer can count "
                            "(its fields must number at most 32767)" % repr_like(count))
            return
        self.sample_count = half_even(count)
        line_count = min(line_count, 5014 if fast else 5013)
        self.header_read = True
        if fast:
            self.sample_time = shortest_single(t)
            self.period = shortest_single(period)
            if abs(half_even(Fraction(t) * 10**11)) > 2**31 - 1:
                self.problem = ("the sample time %s s is too long for the summary's rounding, "
                                "which takes less than 0.02147483648 s" % repr_like(self.sample_time))
            elif abs(half_even(Fraction(period) * 10**6)) > 2**31 - 1:
                self.problem = ("the total sample period %s s is too long for the summary's rounding, "
                                "which takes less than 2147.483648 s" % repr_like(self.period))
        wanted = f[:max(line_count, 0)]
        beyond = ""
        for n, text in enumerate(wanted, 1):
            v = number(text)
            if not beyond and (not math.isfinite(v) or not -32768 <= math.floor(Fraction(v) * 1000) <= 32767):
                beyond = "field %d holds %s V, beyond the -32.768 V to 32.767 V the graph holds" % (n, repr_like(v))
        self.samples_read = len(f) >= line_count
        if self.samples_read:
            self.samples = [number(x) for x in wanted[HEADER_FIELDS:]]
        if not self.problem:
            if not self.samples_read:
                self.problem = ("the file has %d fields, fewer than the %d its sample count of %d needs"
                                % (len(f), line_count, self.sample_count))
            else:
                self.problem = beyond


def repr_like(x):
    """A number as a person writes it: repr without a needless ".0"."""
    text = repr(float(x))
    return text[:-2] if text.endswith(".0") else text
