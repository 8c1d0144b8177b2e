#pragma once
// The number texts shown on the screen, the lenient number-reading rule, and the rounding of
// reals to integers.
#include <cstddef>
#include <cstdint>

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

// To the nearest 16-bit (32-bit) integer, halves to even; out of range: error 6.
std::int16_t RoundToInteger(Real x);
std::int32_t RoundToLong(Real x);

// x without its fraction (towards zero); a zero result is +0.
Real TowardZero(Real x);

// floor(value x 1000) of the exact product, as a 64-bit significand gives it.
Real FloorOfThousandfold(double value);

}  // namespace kov
