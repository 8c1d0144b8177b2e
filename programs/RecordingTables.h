#pragma once
// A recording's samples and its summary as CSV (RFC 4180, UTF-8, CR LF line ends), from the one
// reading of the recording the graph makes.
#include <string>

#include "datafile/RecordingReading.h"

namespace kov {

// One CSV field: quoted where it holds a comma, a quote, a CR or an LF, its quotes doubled.
std::string CsvField(const std::string& text);

// The header's sample time in seconds as it stands in the file, at single precision; nothing for
// a Timed recording, which gives none.
std::optional<double> SampleTimeOf(const RecordingReading& reading);

// `sample,time_s,volts`, then one row a sample read.
std::string SamplesCsv(const RecordingReading& reading);

// The names a recording goes by in a summary row.
struct RecordingNames {
  std::string file;  // the file the viewer opens, as in its folder
  std::string name;  // what to type in the file-name dialog for it
};

std::string SummaryHeaderRow();
std::string SummaryRow(const RecordingNames& names, const RecordingReading& reading);

// A number as the CSV gives it: the shortest text that reads back as the same double.
std::string NumberField(double value);

}  // namespace kov
