#include "screen/ShortestText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kov {

namespace {

// `scientific` (printf's %e form) one unit on in its last digit, away from zero where `up`,
// towards it otherwise; nothing where that leaves no leading digit.
std::optional<std::string> NextText(const std::string& scientific, bool up) {
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] >= '0' && scientific[i] <= '9') digits += scientific[i];
  }
  int exponent = std::atoi(scientific.c_str() + e + 1);
  auto i = static_cast<std::ptrdiff_t>(digits.size()) - 1;
  if (up) {
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(0, "1");
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  } else {
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '0') digits[static_cast<std::size_t>(i--)] = '9';
    if (i >= 0) --digits[static_cast<std::size_t>(i)];
    if (i < 0 || digits[0] == '0') return std::nullopt;
  }
  std::array<char, 16> power{};
  std::snprintf(power.data(), power.size(), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return (negative ? "-" : "") + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + power.data();
}

int SignificantDigits(const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  return static_cast<int>(std::count_if(scientific.begin(), scientific.begin() + static_cast<std::ptrdiff_t>(e),
                                        [](char c) { return c >= '0' && c <= '9'; }));
}

std::string FixedText(double value, int decimals) {
  std::array<char, 400> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

}  // namespace

// The fewest significant digits, in printf's %e form, that read back as `value` (as a single
// where `single`), the nearest of them where two do, as std::to_chars gives them; by hand since
// the page's C++ library has no floating-point to_chars. printf gives the nearest text of each
// length; where it does not read back, the text a unit beside it, on the value's side, may.
std::string ShortestScientific(double value, bool single) {
  const auto readsBack = [&](const char* text) {
    return single ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
  };
  std::array<char, 64> text{};
  for (int decimals = 0; decimals < 17; ++decimals) {
    std::snprintf(text.data(), text.size(), "%.*e", decimals, value);
    if (readsBack(text.data())) return text.data();
    const double nearest = std::strtod(text.data(), nullptr);
    const std::optional<std::string> beside = NextText(text.data(), (value > nearest) == (value > 0));
    if (beside && readsBack(beside->c_str())) return *beside;
  }
  std::snprintf(text.data(), text.size(), "%.16e", value);
  return text.data();
}

std::string ShortestDecimal(double value, bool single) {
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (std::isnan(value)) return "nan";
  std::string scientific = ShortestScientific(value, single);  // not const: returned as it is, it is moved
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < -4 || exponent >= 16) return scientific;
  return FixedText(value, std::max(0, SignificantDigits(scientific) - 1 - exponent));
}

// A single's shortest text, with or without an exponent, whichever is shorter (without on a tie).
std::string ShortestSingle(float value) {
  std::string scientific = ShortestScientific(value, true);  // not const: returned, it is moved
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const std::string fixed = FixedText(value, std::max(0, SignificantDigits(scientific) - 1 - exponent));
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace kov
