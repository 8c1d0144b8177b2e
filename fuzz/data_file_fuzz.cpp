// Arbitrary bytes as a data file: divided into fields, the first 14 interpreted as the header
// (with the Fast panel's rounding of the two times), every field read as a number and scaled
// to millivolts and plot rows for each scale; and the one reading of the recording, with the
// figure of its samples laid out and written as SVG. A run-time error 6 is the program's own answer to
// a number that does not fit; any other error, any other exception, a sanitizer report or a
// broken invariant below is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "datafile/DataFileHeader.h"
#include "datafile/RecordingReading.h"
#include "figure/FigureLayout.h"
#include "figure/FigureSvg.h"
#include "graph/Scaling.h"
#include "screen/ByteSources.h"
#include "screen/Conversions.h"
#include "screen/FieldReader.h"
#include "screen/RuntimeError.h"
#include "screen/TextOps.h"

namespace kov {
namespace {

constexpr std::uint8_t kEndOfFileMark = 26;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "data_file_fuzz finding: %s\n", what);
  std::abort();
}

void Expect(bool holds, const char* what) {
  if (!holds) Finding(what);
}

// Runs `step`; an overflow is a legitimate outcome, every other run-time error is not.
template <typename Step>
bool Survives(Step step) {
  try {
    step();
    return true;
  } catch (const RuntimeError& e) {
    if (e.code != kOverflow) Finding(ErrorMessage(e.code));
    return false;
  }
}

std::vector<Text> ReadAllFields(const Text& bytes) {
  MemoryByteSource source(bytes);
  FieldReader reader(source);
  std::vector<Text> fields;
  while (std::optional<Text> field = reader.ReadField()) fields.push_back(std::move(*field));
  Expect(!reader.ReadField(), "a field after the end of the file");

  // Fields are made of the bytes before the first Ctrl-Z, each field consuming at least one.
  const std::size_t mark = bytes.find(static_cast<char>(kEndOfFileMark));
  const std::size_t usable = mark == Text::npos ? bytes.size() : mark;
  std::size_t total = 0;
  for (const Text& field : fields) {
    total += field.size();
    Expect(field.find(static_cast<char>(kEndOfFileMark)) == Text::npos, "a Ctrl-Z inside a field");
  }
  Expect(fields.size() <= usable, "more fields than bytes before the end of the file");
  Expect(total <= usable, "fields longer than the file");
  return fields;
}

bool SameNumber(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

void ReadAsNumber(const Text& field) {
  const NumberScan scan = ScanNumber(field);
  Expect(scan.end <= field.size(), "a number read past the end of its text");
  Expect(!std::isnan(scan.value), "a number read as NaN");
  Expect(scan.anyDigit || scan.value == 0.0, "a value from a text without digits");
  Expect(SameNumber(ParseNumber(field), scan.value), "ParseNumber differs from ScanNumber");
  Expect(!(scan.value == 0.0 && std::signbit(scan.value)), "a negative zero");

  // Blanks count for nothing wherever they stand.
  Text withoutBlanks;
  for (char c : field) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') withoutBlanks += c;
  }
  Expect(SameNumber(ParseNumber(withoutBlanks), scan.value), "blanks changed a number");
}

struct Scale {
  GraphScale choice;
  std::int16_t centreRow;
  float factor;
};

void ScaleSample(const Text& field, float reference, const std::vector<Scale>& scales) {
  std::int16_t relative = 0;
  if (!Survives([&] { relative = RelativeMillivoltsOf(field, reference); })) return;
  for (const Scale& scale : scales) {
    std::int16_t row = 0;
    if (!Survives([&] { row = PlotRowOf(relative, scale.centreRow, scale.factor); })) continue;
    Expect(row != kBaselineRow, "a row left on the baseline");
    if (relative == 0 || scale.factor == 0.0f) {
      Expect(row == (scale.centreRow == kBaselineRow ? kHiddenRow : scale.centreRow), "a zero offset moved the row");
    }
  }
}

void Interpret(const std::vector<Text>& fields, std::vector<Scale>& scales, float& reference) {
  Text rangeText;
  if (fields.size() >= static_cast<std::size_t>(kHeaderFieldCount)) {
    DataFileHeader header;
    const std::span<const Text, kHeaderFieldCount> headerFields(fields.data(), kHeaderFieldCount);
    if (Survives([&] { InterpretHeaderFields(headerFields, header); }) && Survives([&] { CountHeaderLines(header); })) {
      const bool fast = header.recordingMode == RecordingMode::kFast;
      Expect(header.lineCount <= (fast ? 5014 : 5013), "a line count above the sample limit");
      Expect(fast == !TrimSpaces(fields[7]).empty(), "the recording mode is not field 8's");
      if (fast) {
        Survives([&] { ShownSampleTime(header.sampleTime); });
        Survives([&] { ShownSamplePeriod(header.samplePeriod); });
      }
    }
    rangeText = TrimSpaces(fields[10]);
    // A reference as a user could type it, taken from the file so that it varies too.
    const double typed = ParseNumber(fields[0]);
    if (std::fabs(typed) < 1e6) reference = static_cast<float>(typed);
  }
  for (GraphScale choice : {GraphScale::kAuto, GraphScale::kTenMillivolt, GraphScale::kOneMillivolt}) {
    scales.push_back({choice, CentreRowFor(choice), ScaleFactorFor(choice, rangeText)});
  }
}

// The reading outside the screens never fails: it names a problem or gives the samples; and
// whatever it gives, a figure can be laid out and written.
void ReadAndDraw(const Text& bytes) {
  MemoryByteSource source(bytes);
  FieldReader reader(source);
  const RecordingReading reading = ReadRecordingFields([&reader] { return reader.ReadField(); });
  Expect(reading.problem.empty() || !reading.problem.starts_with(" "), "a problem without words");
  if (!reading.samplesRead) Expect(reading.volts.empty(), "samples kept from a reading that stopped short");
  if (reading.headerRead) Expect(reading.volts.size() <= 5000, "more samples than a recording holds");
  if (reading.volts.empty()) return;
  FigureRequest request;
  request.width = 400;
  request.height = 300;
  FigureSeries series{Text(reading.header.headerCaption), {}, reading.volts};
  for (std::size_t i = 0; i < reading.volts.size(); ++i) series.x.push_back(static_cast<double>(i + 1));
  request.series.push_back(std::move(series));
  request.axis = TimeAxis::kSampleNumbers;
  const std::string svg = FigureSvg(LayOutFigure(request));
  Expect(svg.starts_with("<?xml") && svg.ends_with("</svg>\n"), "an SVG cut short");
}

}  // namespace
}  // namespace kov

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kov;
  const Text bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Text> fields = ReadAllFields(bytes);

  std::vector<Scale> scales;
  float reference = 0.0f;
  Interpret(fields, scales, reference);

  ReadAndDraw(bytes);
  for (const Text& field : fields) {
    ReadAsNumber(field);
    ScaleSample(field, 0.0f, scales);
    if (reference != 0.0f) ScaleSample(field, reference, scales);
  }
  return 0;
}
