#pragma once
// A recording read as the graph reads it, apart from any screen: the 14 header fields, then
// fields 15 to LineCount by the field reader and the number-reading rule, and why the viewer
// would not show its graph, in words. Reading it changes nothing the program shows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datafile/DataFileHeader.h"
#include "screen/ByteSources.h"
#include "screen/Text.h"

namespace kov {

struct RecordingReading {
  // Empty where the viewer shows the graph; otherwise the first thing on its road that stops it,
  // as a sentence without the file's name ("the header has 12 fields, fewer than 14").
  std::string problem;
  bool headerRead = false;  // the 14 fields were there, and the counts could be counted
  DataFileHeader header;
  // A Fast recording's times as the summary panel rounds them, where the rounding takes them.
  std::optional<double> sampleTimeShown;
  std::optional<float> samplePeriodShown;
  bool samplesRead = false;  // every field up to LineCount was there
  // Sample k (from 1) is field 14 + k; each field's value by the number-reading rule.
  std::vector<double> volts;
};

// Gives the next field, or nothing at the end of the file.
using NextField = std::function<std::optional<Text>()>;

// The reading of the fields `next` gives, from field 1.
RecordingReading ReadRecordingFields(const NextField& next);

// The recording the viewer opens for `dataFilePath` (found as the viewer finds it, in any letter
// case or by its short name). A file that cannot be opened is a problem with the system's reason.
RecordingReading ReadRecording(const Text& dataFilePath, const ReadHooks& hooks = {});

// Why `dataFilePath` cannot be opened for reading, in words; nothing when it can.
std::optional<std::string> OpeningProblem(const Text& dataFilePath);

}  // namespace kov
