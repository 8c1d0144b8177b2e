#pragma once
// The fewest decimal digits that read back as a number, for what the program writes beside its
// screens (tables, readouts, messages); the machine's own number texts are in Conversions.h.
// Written by hand because the page's C++ library has no floating-point std::to_chars; the texts
// are the ones it gives.
#include <string>

namespace kov {

// printf's %e form ("1.5e-01"); as a single where `single`.
std::string ShortestScientific(double value, bool single);
// Without an exponent from 1e-4 to below 1e16 ("0.0001", "100"), with one beyond ("1e+39");
// "inf", "-inf" and "nan" as they are. As a single where `single`.
std::string ShortestDecimal(double value, bool single = false);
// With or without an exponent, whichever is shorter (without on a tie), as std::to_chars gives
// a single.
std::string ShortestSingle(float value);

}  // namespace kov
