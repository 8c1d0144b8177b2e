#pragma once
// The number texts shown on the screen, the lenient number-reading rule, and the rounding of
// reals to integers.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "screen/RuntimeError.h"
#include "screen/Text.h"

namespace kov {

// Expressions on reals are evaluated with a 64-bit significand (x87 extended precision).
using Real = long double;

// The system's number texts: a sign character (blank or "-"), then the digits; no trailing space.
Text NumberText(std::int16_t value);
Text NumberText(float value);   // 7 significant digits, exponent letter E
Text NumberText(double value);  // 16 significant digits, exponent letter D

// What the number-reading rule found in a text.
struct NumberScan {
  double value = 0.0;     // 0 when no digit was read
  std::size_t end = 0;    // index of the first byte not taken (blanks inside the number are taken)
  bool anyDigit = false;  // false: the text holds no number
};

NumberScan ScanNumber(const Text& text);
double ParseNumber(const Text& text);  // ScanNumber(text).value; never fails

// The roundings below: each sample of a recording goes through them several times. They are
// defined here, so that the extended operand stays in the FPU: passed to a call, it went through
// memory each time, and the reload of a freshly stored 80-bit value stalls.
namespace rounding {

// x rounded by the FPU in its current mode, as llrint does: on the x87 one store as an integer,
// where the C library's llrint is the same store behind a call.
inline long long InFpuMode(Real x) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && LDBL_MANT_DIG == 64
  long long whole = 0;
  __asm__("fistpll %0" : "=m"(whole) : "t"(x) : "st");
  return whole;
#else
  return std::llrint(x);
#endif
}

// The floor of x, |x| < 2^62, in whole numbers: the FPU's own rounding (whichever mode) lands
// within one of x, and a step down puts it right. Truncating instead would switch the x87's
// rounding mode there and back, which costs more than the rest of a sample's reading.
inline long long WholeFloor(Real x) {
  long long whole = InFpuMode(x);
  if (static_cast<Real>(whole) > x) --whole;
  return whole;
}

template <typename Int>
Int HalfEven(Real x, const char* operation) {
  constexpr auto kLeast = static_cast<long long>(std::numeric_limits<Int>::min());
  constexpr auto kMost = static_cast<long long>(std::numeric_limits<Int>::max());
  // Beyond one past either end no rounding comes back into range (NaN fails both tests).
  if (!(x >= static_cast<Real>(kLeast - 1) && x <= static_cast<Real>(kMost + 1))) Raise(kOverflow, operation);
  // The floor in whole numbers: the extended type's floor and fmod cost more than the rest of
  // a sample's reading.
  long long whole = WholeFloor(x);
  const Real fraction = x - static_cast<Real>(whole);  // exact: the fraction of a binary float is representable
  if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) ++whole;
  if (whole < kLeast || whole > kMost) Raise(kOverflow, operation);
  return static_cast<Int>(whole);
}

}  // namespace rounding

// To the nearest 16-bit (32-bit) integer, halves to even; out of range: error 6.
inline std::int16_t RoundToInteger(Real x) { return rounding::HalfEven<std::int16_t>(x, "RoundToInteger"); }

inline std::int32_t RoundToLong(Real x) { return rounding::HalfEven<std::int32_t>(x, "RoundToLong"); }

// x without its fraction (towards zero); a zero result is +0.
inline Real TowardZero(Real x) {
  if (!(std::fabs(x) < 0x1p62L)) return std::trunc(x);
  const long long below = rounding::WholeFloor(x);
  // Up to the whole number above for a negative x with a fraction; a zero keeps no sign.
  return static_cast<Real>(x < 0 && static_cast<Real>(below) != x ? below + 1 : below);
}

// floor(value x 1000) of the exact product, as a 64-bit significand gives it.
inline Real FloorOfThousandfold(double value) {
  if constexpr (LDBL_MANT_DIG >= 64) {
    // 53 + 10 significant bits: the product is exact.
    const long double product = static_cast<long double>(value) * 1000.0L;
    // Within 2^62 the floor is taken in whole numbers, far quicker than the extended type's own.
    if (std::fabs(product) < 0x1p62L) return static_cast<Real>(rounding::WholeFloor(product));
    return std::floor(product);
  } else {
    // Without a wide significand the rounding error of the product is recovered with fma.
    const double high = value * 1000.0;
    const double low = std::fma(value, 1000.0, -high);
    const double whole = std::floor(high);
    // Only an integral rounded product can have its exact value just below it.
    return static_cast<Real>(whole == high && low < 0.0 ? whole - 1.0 : whole);
  }
}

}  // namespace kov
