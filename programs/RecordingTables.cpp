/*
 * Turns one recording that has already been read into CSV text: a table of its samples, or a
 * single row of figures about it. Rows made of texts go through Row, which quotes each field with
 * CsvField, while the sample rows are joined by hand because numbers need no quoting. The
 * summary's header row and its data row are two separate lists of sixteen fields, so a column
 * added to one must be added at the same place in the other. What could not be read shows as empty
 * fields.
 */
#include "programs/RecordingTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/Cp437.h"
#include "screen/ShortestText.h"

namespace kov {

namespace {

constexpr const char* kRowEnd = "\r\n";

// A time from the first sample: (k - 1) x the sample time in double precision would show its
// rounding ("0.00030000000000000003"); twelve digits say what the header says.
std::string TimeField(double seconds) {
  // The longest text this format gives, such as -1.23456789012e-308, has 19 characters, so 40
  // never cuts one short.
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
    // The first sample sets both extremes; starting from the defaults instead would give a
    // recording of positive voltages a minimum of 0. The strict comparisons keep the earliest
    // position: 2, 5, 5, 1 gives maxAt 2 and minAt 4.
    if (i == 0 || volts[i] < f.min) f.min = volts[i], f.minAt = i + 1;
    if (i == 0 || volts[i] > f.max) f.max = volts[i], f.maxAt = i + 1;
    sum += volts[i];
  }
  // No samples means no division by zero: the mean then stays 0, and SummaryRow leaves the figures
  // out altogether.
  if (!volts.empty()) f.mean = static_cast<double>(sum / static_cast<long double>(volts.size()));
  return f;
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // The field 5" tape becomes "5"" tape" once the outer quotes are on.
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string NumberField(double value) {
  // A field's number beyond a double's range reads as an infinity, which a spreadsheet and
  // Python's float() read as "inf".
  return ShortestDecimal(value);
}

std::optional<double> SampleTimeOf(const RecordingReading& reading) {
  // The header's fields count only once headerRead is set, so that is tested before the mode.
  if (!reading.headerRead || reading.header.recordingMode != RecordingMode::kFast) return std::nullopt;
  // The single's shortest decimal is what the header says; its binary value has more digits.
  return std::strtod(ShortestScientific(reading.header.sampleTime, true).c_str(), nullptr);
}

std::string SamplesCsv(const RecordingReading& reading) {
  // Without a sample time the column stays but is empty, as in 1,,0.5, so every row keeps three
  // fields.
  const std::optional<double> sampleTime = SampleTimeOf(reading);
  std::string csv = Row({"sample", "time_s", "volts"});
  // 24 bytes a row is only an estimate; longer rows make the string grow again and change nothing
  // else.
  csv.reserve(csv.size() + reading.volts.size() * 24);
  for (std::size_t i = 0; i < reading.volts.size(); ++i) {
    const std::string time = sampleTime ? TimeField(static_cast<double>(i) * *sampleTime) : std::string();
    // Samples are numbered from 1 but timed from 0: at 0.0001 s a sample, the third row starts
    // 3,0.0002.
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
    // The dereference relies on `fast` being the very condition under which SampleTimeOf gives a
    // value; change the two together.
    sampleTime = NumberField(*SampleTimeOf(reading));
    period = ShortestSingle(h.samplePeriod);
  }
  std::string samples, min, max, mean, minAt, maxAt, first, last;
  // A recording read without a single sample shows 0 here and leaves its figures empty, while one
  // whose samples were not read leaves the count empty too.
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
