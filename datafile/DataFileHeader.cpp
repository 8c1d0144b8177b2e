/*
 * Turns the raw header fields of a recording into typed values and rounds its times for display.
 * InterpretHeaderFields must run before CountHeaderLines, which reads the mode and count text it
 * left in the header. The two rounding functions keep no state and work on the value passed in.
 */
#include "datafile/DataFileHeader.h"

#include <cfloat>
#include <cmath>

#include "screen/Conversions.h"
#include "screen/RuntimeError.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

// Characters 1 to 34 of the two time fields are their label.
constexpr int kTimeValueColumn = 35;
constexpr int kCountDigits = 5;
constexpr std::int16_t kFastHeaderLines = 14, kTimedHeaderLines = 13;
constexpr std::int16_t kFastLineLimit = 5014, kTimedLineLimit = 5013;
constexpr Real kTimeSteps = 1e11L, kPeriodSteps = 1e6L;

const Text& Field(std::span<const Text, kHeaderFieldCount> fields, int number) { return fields[number - 1]; }

// The range is checked before the cast, because converting a double beyond float's range is
// undefined.
float ToSingle(double value) {
  if (std::fabs(value) > static_cast<double>(FLT_MAX)) Raise(kOverflow, "InterpretHeaderFields");
  return static_cast<float>(value);
}

// The trimmed field from `column` on, cut from the field itself: a field may be as long as the
// file, and is not copied twice for this.
Text TrimmedFrom(const Text& field, int column) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == Text::npos) return Text();
  const std::size_t end = field.find_last_not_of(' ') + 1;
  // The column counts from 1 after the leading spaces: with two of them, column 35 starts at index
  // 36.
  const std::size_t start = first + static_cast<std::size_t>(column - 1);
  // A field that ends within its label gives empty text; without this test the unsigned length
  // would wrap.
  return start >= end ? Text() : field.substr(start, end - start);
}

float TimeFrom(const Text& field) { return ToSingle(ParseNumber(TrimmedFrom(field, kTimeValueColumn))); }

}  // namespace

void InterpretHeaderFields(std::span<const Text, kHeaderFieldCount> fields, DataFileHeader& header) {
  header.headerCaption = TrimSpaces(Field(fields, 5));
  Text modeField = TrimSpaces(Field(fields, 8));
  // An empty field 8 marks a Timed file, whose count is in field 10; a Fast file has its period
  // there.
  if (modeField.empty()) {
    header.recordingMode = RecordingMode::kTimed;
    header.countText = TrimSpaces(Field(fields, 10));
  } else {
    header.recordingMode = RecordingMode::kFast;
    header.countText = std::move(modeField);
    header.sampleTime = TimeFrom(Field(fields, 9));
    header.samplePeriod = TimeFrom(Field(fields, 10));
  }
  header.rangeText = TrimSpaces(Field(fields, 11));
}

double ShownSampleTime(float sampleTime) {
  // The 32-bit step count limits the time to about 0.02147 s.
  const std::int32_t steps = RoundToLong(static_cast<Real>(sampleTime) * kTimeSteps);
  return static_cast<double>(steps) / static_cast<double>(kTimeSteps);
}

float ShownSamplePeriod(float samplePeriod) {
  const std::int32_t steps = RoundToLong(static_cast<Real>(samplePeriod) * kPeriodSteps);
  return static_cast<float>(static_cast<double>(steps) / static_cast<double>(kPeriodSteps));
}

void CountHeaderLines(DataFileHeader& header) {
  const bool fast = header.recordingMode == RecordingMode::kFast;
  const Real count = ParseNumber(RightText(header.countText, kCountDigits));
  std::int16_t lineCount = RoundToInteger(count + (fast ? kFastHeaderLines : kTimedHeaderLines));
  const std::int16_t limit = fast ? kFastLineLimit : kTimedLineLimit;
  // Only lineCount is capped: a Fast count of 6000 gives 6014, cut to 5014, while sampleCount
  // stays 6000.
  if (lineCount > limit) lineCount = limit;
  header.lineCount = lineCount;
  header.sampleCount = RoundToInteger(count);
}

}  // namespace kov
