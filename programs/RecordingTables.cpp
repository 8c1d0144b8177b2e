#include "programs/RecordingTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/Cp437.h"

namespace kov {

namespace {

constexpr const char* kRowEnd = "\r\n";

// A time from the first sample: (k - 1) x the sample time in double precision would show its
// rounding ("0.00030000000000000003"); twelve digits say what the header says.
std::string TimeField(double seconds) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%.12g", seconds);
  return text.data();
}

std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) row += (row.empty() ? "" : ",") + CsvField(field);
  return row + kRowEnd;
}

struct Figures {
  double min = 0, max = 0, mean = 0;
  std::size_t minAt = 0, maxAt = 0;  // from 1; the first where several are equal
};

Figures FiguresOf(const std::vector<double>& volts) {
  Figures f;
  long double sum = 0;
  for (std::size_t i = 0; i < volts.size(); ++i) {
    if (i == 0 || volts[i] < f.min) f.min = volts[i], f.minAt = i + 1;
    if (i == 0 || volts[i] > f.max) f.max = volts[i], f.maxAt = i + 1;
    sum += volts[i];
  }
  if (!volts.empty()) f.mean = static_cast<double>(sum / static_cast<long double>(volts.size()));
  return f;
}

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

// A single's shortest text, with or without an exponent, whichever is shorter (without on a tie).
std::string ShortestSingle(float value) {
  std::string scientific = ShortestScientific(value, true);  // not const: returned, it is moved
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const std::string fixed = FixedText(value, std::max(0, SignificantDigits(scientific) - 1 - exponent));
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string NumberField(double value) {
  // The shortest digits that read back as `value`, written as a person writes them: without an
  // exponent from 1e-4 to below 1e16 ("0.0001", "100"), with one beyond.
  // A field's number beyond a double's range reads as an infinity, which a spreadsheet and
  // Python's float() read as "inf".
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (std::isnan(value)) return "nan";
  std::string scientific = ShortestScientific(value, false);  // not const: returned as it is, it is moved
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;  // inf, nan
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < -4 || exponent >= 16) return scientific;
  return FixedText(value, std::max(0, SignificantDigits(scientific) - 1 - exponent));
}

std::optional<double> SampleTimeOf(const RecordingReading& reading) {
  if (!reading.headerRead || reading.header.recordingMode != RecordingMode::kFast) return std::nullopt;
  // The single's shortest decimal is what the header says; its binary value has more digits.
  return std::strtod(ShortestScientific(reading.header.sampleTime, true).c_str(), nullptr);
}

std::string SamplesCsv(const RecordingReading& reading) {
  const std::optional<double> sampleTime = SampleTimeOf(reading);
  std::string csv = Row({"sample", "time_s", "volts"});
  csv.reserve(csv.size() + reading.volts.size() * 24);
  for (std::size_t i = 0; i < reading.volts.size(); ++i) {
    const std::string time = sampleTime ? TimeField(static_cast<double>(i) * *sampleTime) : std::string();
    csv += std::to_string(i + 1) + "," + time + "," + NumberField(reading.volts[i]) + kRowEnd;
  }
  return csv;
}

std::string SummaryHeaderRow() {
  return Row({"file", "name", "caption", "mode", "samples", "sample_time_s", "period_s", "range", "min_v", "max_v",
              "mean_v", "min_at", "max_at", "first_v", "last_v", "problem"});
}

std::string SummaryRow(const RecordingNames& names, const RecordingReading& reading) {
  const DataFileHeader& h = reading.header;
  const bool header = reading.headerRead;
  const bool fast = header && h.recordingMode == RecordingMode::kFast;
  std::string sampleTime, period;
  if (fast) {
    sampleTime = NumberField(*SampleTimeOf(reading));
    period = ShortestSingle(h.samplePeriod);
  }
  std::string samples, min, max, mean, minAt, maxAt, first, last;
  if (header && reading.samplesRead) {
    samples = std::to_string(reading.volts.size());
    if (!reading.volts.empty()) {
      const Figures f = FiguresOf(reading.volts);
      min = NumberField(f.min), max = NumberField(f.max), mean = NumberField(f.mean);
      minAt = std::to_string(f.minAt), maxAt = std::to_string(f.maxAt);
      first = NumberField(reading.volts.front()), last = NumberField(reading.volts.back());
    }
  }
  return Row({names.file, names.name, header ? Cp437ToUtf8(h.headerCaption.text()) : std::string(),
              header ? (fast ? "Fast" : "Timed") : "", samples, sampleTime, period,
              header ? Cp437ToUtf8(h.rangeText) : std::string(), min, max, mean, minAt, maxAt, first, last,
              reading.problem});
}

}  // namespace kov
