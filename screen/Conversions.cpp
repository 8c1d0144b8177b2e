#include "screen/Conversions.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "screen/RuntimeError.h"

namespace kov {

namespace {

// ---------------------------------------------------------------------------------------------
// Number texts

// Every double has at most 767 significant decimal digits, so 800 after the point print the
// value's exact expansion and no rounding of the C library takes part in the result.
constexpr int kExactDigits = 800;

Text RealText(double value, int precision, char exponentLetter) {
  const char sign = std::signbit(value) && value != 0.0 ? '-' : ' ';
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return std::string(1, sign) + "INF";
  if (value == 0.0) return " 0";

  char exact[kExactDigits + 16];
  std::snprintf(exact, sizeof exact, "%.*e", kExactDigits, std::fabs(value));
  // exact is "d.ddd...e+XX": the first digit, the point, kExactDigits digits, the exponent.
  std::string digits(1, exact[0]);
  digits.append(exact + 2, precision);  // precision - 1 further digits, then the first dropped
  const char dropped = exact[1 + precision];
  int exponent = std::atoi(exact + 2 + kExactDigits + 1);  // of the first digit

  digits.resize(precision);
  if (dropped >= '5') {
    int i = precision - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int d = static_cast<int>(digits.size());
  const int e = exponent - d + 1;  // power of ten of the last digit
  const int n = d + e;             // digits in front of the point

  Text out(1, sign);
  if (std::abs(e) <= precision && n <= precision) {
    if (n >= 1) {
      if (d <= n) {
        out += digits;
        out.append(n - d, '0');
      } else {
        out.append(digits, 0, n);
        out += '.';
        out.append(digits, n, std::string::npos);
      }
    } else {
      out += '.';
      out.append(-n, '0');
      out += digits;
    }
    return out;
  }

  out += digits[0];
  if (d > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%c%02d", exponentLetter, exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

// ---------------------------------------------------------------------------------------------
// Number reading

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

std::size_t SkipBlanks(const Text& text, std::size_t i) {
  while (i < text.size() && IsBlank(CodeAt(text, i))) ++i;
  return i;
}

int RadixDigit(unsigned char c, int bitsPerDigit) {
  c = Upper(c);
  int v = -1;
  if (IsDigit(c))
    v = c - '0';
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v >= 0 && v < (1 << bitsPerDigit) ? v : -1;
}

// &H (hexadecimal), &O or & and a digit (octal). `amp` is the index of the "&".
NumberScan ScanRadix(const Text& text, std::size_t amp) {
  NumberScan scan;
  scan.end = amp;
  std::size_t i = SkipBlanks(text, amp + 1);
  if (i >= text.size()) return scan;
  int bitsPerDigit = 0;
  const unsigned char marker = Upper(CodeAt(text, i));
  if (marker == 'H') {
    bitsPerDigit = 4;
    i = SkipBlanks(text, i + 1);
  } else if (marker == 'O') {
    bitsPerDigit = 3;
    i = SkipBlanks(text, i + 1);
  } else if (IsDigit(marker)) {
    bitsPerDigit = 3;
  } else {
    return scan;
  }

  // The leading 61 or more significant bits are kept; the bits of the digits beyond them are
  // only counted, and whether any of them was set is remembered for the rounding to double.
  std::uint64_t magnitude = 0;
  long long droppedBits = 0;
  bool droppedNonZero = false;
  constexpr long long kDroppedBitsCap = 1 << 16;  // far beyond the double range
  while (i < text.size()) {
    const int digit = RadixDigit(CodeAt(text, i), bitsPerDigit);
    if (digit < 0) break;
    scan.anyDigit = true;
    if (droppedBits == 0 && (magnitude >> (64 - bitsPerDigit)) == 0) {
      magnitude = magnitude << bitsPerDigit | static_cast<std::uint64_t>(digit);
    } else {
      if (droppedBits < kDroppedBitsCap) droppedBits += bitsPerDigit;
      droppedNonZero = droppedNonZero || digit != 0;
    }
    scan.end = i + 1;
    i = SkipBlanks(text, i + 1);
  }
  if (!scan.anyDigit) {
    scan.end = amp;
    return scan;
  }

  if (droppedBits == 0 && magnitude <= 0xFFFFu) {
    scan.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude));
  } else if (droppedBits == 0 && magnitude <= 0xFFFFFFFFu) {
    scan.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  } else {
    // magnitude holds at least 61 significant bits here, so its lowest bit lies below the
    // rounding position of a double and can stand for every dropped bit.
    if (droppedNonZero) magnitude |= 1;
    scan.value = std::ldexp(static_cast<double>(magnitude), static_cast<int>(droppedBits));
  }
  return scan;
}

// A decimal whose value differs from every rounding boundary between doubles is rounded the same
// when its digits beyond these are replaced by one non-zero digit: those boundaries have at most
// 767 significant digits.
constexpr std::size_t kKeptDigits = 800;

double DecimalValue(const std::string& significant, bool droppedNonZero, long long exponent) {
  // value = 0.<significant> x 10^exponent, with a non-zero first digit
  if (exponent > 400) return HUGE_VAL;
  if (exponent < -400) return 0.0;
  // Most fields are a few digits: as a whole number below 2^53 and a power of ten up to 10^22,
  // both exact, one multiplication or division rounds once, to the same nearest double.
  const long long scale = exponent - static_cast<long long>(significant.size());
  if (FLT_EVAL_METHOD == 0 && !droppedNonZero && significant.size() <= 15 && scale >= -22 && scale <= 22) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::int64_t whole = 0;
    for (const char digit : significant) whole = whole * 10 + (digit - '0');
    const auto digits = static_cast<double>(whole);
    return scale >= 0 ? digits * kPowersOfTen[scale] : digits / kPowersOfTen[-scale];
  }
  std::string clean = "0." + significant;
  if (droppedNonZero) clean += '1';
  clean += 'e';
  clean += std::to_string(exponent);
  double value = 0.0;
#if defined(__EMSCRIPTEN__)
  // The browser build's C++ library has no from_chars for doubles; strtod rounds correctly too,
  // and the program never leaves the "C" locale, so it reads the same digits the same way. Its
  // underflow gives the same 0 or subnormal value.
  errno = 0;
  value = std::strtod(clean.c_str(), nullptr);
  if (errno == ERANGE && exponent > 0) return HUGE_VAL;
#else
  const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (result.ec == std::errc::result_out_of_range) return exponent > 0 ? HUGE_VAL : 0.0;
#endif
  return value;
}

NumberScan ScanDecimal(const Text& text, std::size_t start) {
  NumberScan scan;
  scan.end = start;
  std::size_t i = start;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    i = SkipBlanks(text, i + 1);
  }

  std::string significant;  // from the first non-zero digit, at most kKeptDigits of them
  bool droppedNonZero = false;
  long long pointExponent = 0;  // value = 0.<significant digits> x 10^pointExponent
  bool seenPoint = false;
  std::size_t end = start;
  while (i < text.size()) {
    const unsigned char c = CodeAt(text, i);
    if (IsDigit(c)) {
      scan.anyDigit = true;
      if (significant.empty() && c == '0') {
        if (seenPoint) --pointExponent;
      } else {
        if (significant.size() < kKeptDigits)
          significant += static_cast<char>(c);
        else
          droppedNonZero = droppedNonZero || c != '0';
        if (!seenPoint) ++pointExponent;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
    end = i + 1;
    i = SkipBlanks(text, i + 1);
  }
  if (!scan.anyDigit) return scan;  // a sign or a point alone is no number

  long long exponent = 0;
  if (i < text.size() && (Upper(CodeAt(text, i)) == 'E' || Upper(CodeAt(text, i)) == 'D')) {
    // The letter and its sign continue the number even when no digit comes after them.
    end = i + 1;
    std::size_t j = SkipBlanks(text, i + 1);
    bool exponentNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponentNegative = text[j] == '-';
      end = j + 1;
      j = SkipBlanks(text, j + 1);
    }
    if (j < text.size() && IsDigit(CodeAt(text, j))) {
      constexpr long long kExponentCap = 1000000000;  // already far out of range
      while (j < text.size() && IsDigit(CodeAt(text, j))) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
        end = j + 1;
        j = SkipBlanks(text, j + 1);
      }
      if (exponentNegative) exponent = -exponent;
    }
  }

  scan.end = end;
  if (!significant.empty()) {
    const double magnitude = DecimalValue(significant, droppedNonZero, pointExponent + exponent);
    // A zero result carries no sign: the machine has no negative zero.
    scan.value = negative && magnitude != 0.0 ? -magnitude : magnitude;
  }
  return scan;
}

}  // namespace

Text NumberText(std::int16_t value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
}

Text NumberText(float value) { return RealText(static_cast<double>(value), 7, 'E'); }

Text NumberText(double value) { return RealText(value, 16, 'D'); }

NumberScan ScanNumber(const Text& text) {
  const std::size_t first = SkipBlanks(text, 0);
  return first < text.size() && text[first] == '&' ? ScanRadix(text, first) : ScanDecimal(text, first);
}

double ParseNumber(const Text& text) { return ScanNumber(text).value; }

}  // namespace kov
