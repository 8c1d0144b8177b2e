#pragma once
// The data file's name and the meaning of its 14 header fields.
#include <cstdint>
#include <span>

#include "screen/SharedText.h"
#include "screen/Text.h"

namespace kov {

enum class RecordingMode { kTimed, kFast };

struct DataFileHeader {
  SharedText headerCaption;  // shared with the graphics-text log when the graph shows it
  RecordingMode recordingMode = RecordingMode::kTimed;
  Text countText;
  std::int16_t sampleCount = 0;
  std::int16_t lineCount = 0;
  float sampleTime = 0.0f;    // seconds, Fast files only
  float samplePeriod = 0.0f;  // seconds, Fast files only
  Text rangeText;
};

constexpr int kHeaderFieldCount = 14;

// Caption, recording mode, count text, range text and, for a Fast file, the sample time and the
// total period, from the untrimmed header fields 1 to 14. A Timed file leaves the two times as
// they were. A time beyond single precision: error 6.
void InterpretHeaderFields(std::span<const Text, kHeaderFieldCount> fields, DataFileHeader& header);

// The times as the summary panel and the graph screen show them: to a whole number of 1e-11 s
// (kept as a double) and of 1e-6 s (kept as a single). A product beyond 32 bits: error 6.
double ShownSampleTime(float sampleTime);
float ShownSamplePeriod(float samplePeriod);

// LineCount, then SampleCount, from the count text already interpreted. A count that does not
// fit 16 bits: error 6; LineCount comes first, so its overflow leaves both counts as they were.
void CountHeaderLines(DataFileHeader& header);

}  // namespace kov
