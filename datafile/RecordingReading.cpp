/*
 * Turns a recording on disk into its header, its sample voltages and, where the graph would not be
 * shown, one sentence saying why. ReadRecording tests the path, opens it again and feeds fields
 * one at a time to ReadRecordingFields, which needs only a source of fields and no file. The
 * header is read first, because its line count decides how many more fields are asked for. A
 * RuntimeError thrown by the header's conversions is caught close to its cause and put into words.
 * When several things are wrong, the order of the tests decides which one is told.
 */
#include "datafile/RecordingReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "screen/Channels.h"
#include "screen/Conversions.h"
#include "screen/FieldReader.h"
#include "screen/RuntimeError.h"
#include "screen/ShortestText.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

constexpr int kTimeValueColumn = 35;
constexpr int kCountDigits = 5;
// The two roundings of the summary panel take a whole number of steps that fits 32 bits.
constexpr double kTimeRoundingLimit = 2147483648e-11, kPeriodRoundingLimit = 2147483648e-6;
// kSurelyInside lies a little within both limits, so a magnitude up to it needs no exact test.
constexpr double kLowestVolts = -32.768, kHighestVolts = 32.767, kSurelyInside = 32.7;

template <typename Number>
std::string Shortest(Number value) {
  return ShortestDecimal(static_cast<double>(value), std::is_same_v<Number, float>);
}

// The field's value from character 35 of its trimmed text, as the header reads a time.
double TimeValue(const Text& field) {
  const Text trimmed = TrimSpaces(field);
  // Columns count from 1, so column 35 is index 34. A trimmed field of 34 characters or fewer has
  // no value there, and the empty text goes to ParseNumber instead.
  const auto start = static_cast<std::size_t>(kTimeValueColumn - 1);
  return ParseNumber(trimmed.size() > start ? trimmed.substr(start) : Text());
}

bool BeyondSingle(double value) { return std::fabs(value) > static_cast<double>(FLT_MAX); }

// The header's fields into `reading`: false when the viewer would stop at them.
bool ReadHeader(const std::array<Text, kHeaderFieldCount>& fields, RecordingReading& reading) {
  DataFileHeader& header = reading.header;
  try {
    InterpretHeaderFields(std::span<const Text, kHeaderFieldCount>(fields), header);
  } catch (const RuntimeError&) {
    // The exception does not say which time was too large, so both are looked at again: fields[8]
    // holds the sample time and fields[9] the total period. If the sample time fits a float, the
    // period is named.
    const bool time = BeyondSingle(TimeValue(fields[8]));
    reading.problem = std::string("the ") + (time ? "sample time " : "total sample period ") +
                      Shortest(TimeValue(fields[time ? 8 : 9])) + " s is beyond single precision";
    return false;
  }
  try {
    CountHeaderLines(header);
  } catch (const RuntimeError&) {
    reading.problem = "the sample count " + Shortest(ParseNumber(RightText(header.countText, kCountDigits))) +
                      " is more than the viewer can count (its fields must number at most 32767)";
    // headerRead stays false here although the fields themselves were interpreted, since without
    // the counts nobody knows how far to read.
    return false;
  }
  reading.headerRead = true;
  // The rounded times belong to Fast recordings alone; for other modes both optionals stay empty.
  if (header.recordingMode != RecordingMode::kFast) return true;
  try {
    reading.sampleTimeShown = ShownSampleTime(header.sampleTime);
  } catch (const RuntimeError&) {
    reading.problem = "the sample time " + Shortest(header.sampleTime) +
                      " s is too long for the summary's rounding, which takes less than " +
                      Shortest(kTimeRoundingLimit) + " s";
    // True with a problem already set: the caller goes on to the samples, then reports this
    // problem ahead of any found there. The period is not rounded in this case, so
    // samplePeriodShown stays empty too.
    return true;  // the samples are still read: the figures stay filled in
  }
  try {
    reading.samplePeriodShown = ShownSamplePeriod(header.samplePeriod);
  } catch (const RuntimeError&) {
    reading.problem = "the total sample period " + Shortest(header.samplePeriod) +
                      " s is too long for the summary's rounding, which takes less than " +
                      Shortest(kPeriodRoundingLimit) + " s";
  }
  return true;
}

// Whether the graph can hold the field as whole millivolts, as it loads every field it reads.
bool FitsTheGraph(double volts) {
  // Well inside the range no rounding can matter, and the exact test is the reading's costliest step.
  if (std::fabs(volts) <= kSurelyInside) return true;
  // The conversion is tried only for its exception, and its result is dropped; a throw means the
  // value does not fit.
  try {
    RoundToInteger(FloorOfThousandfold(volts));
  } catch (const RuntimeError&) {
    return false;
  }
  return true;
}

std::string FieldBeyondTheGraph(int field, double volts) {
  return "field " + std::to_string(field) + " holds " + Shortest(volts) + " V, beyond the " + Shortest(kLowestVolts) +
         " V to " + Shortest(kHighestVolts) + " V the graph holds";
}

}  // namespace

// Reads the 14 header fields, then goes on to field LineCount. The callback is called once for
// each field wanted and not again after it has reported the end.
RecordingReading ReadRecordingFields(const NextField& next) {
  RecordingReading reading;
  std::array<Text, kHeaderFieldCount> fields;
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    std::optional<Text> field = next();
    if (!field) {
      // i is the number of fields already read when the end came, so a file of one field gives "1
      // field" and an empty one "0 fields".
      reading.problem = "the header has " + std::to_string(i) + (i == 1 ? " field" : " fields") + ", fewer than " +
                        std::to_string(kHeaderFieldCount);
      return reading;
    }
    fields[i] = std::move(*field);
  }
  if (!ReadHeader(fields, reading)) return reading;

  // The graph reads the file again from field 1 up to LineCount, and loads each field it reads.
  const int lineCount = reading.header.lineCount;
  std::optional<std::string> loadProblem;
  // The graph loads from field 1, so header texts have to pass as voltages too. They are tested
  // but not added to volts, which starts at field 15.
  for (int i = 1; i <= std::min(lineCount, kHeaderFieldCount); ++i) {
    const double volts = ParseNumber(fields[i - 1]);
    if (!loadProblem && !FitsTheGraph(volts)) loadProblem = FieldBeyondTheGraph(i, volts);
  }
  int fieldsThere = kHeaderFieldCount;
  // Reading goes on after a value that does not fit, because samplesRead and volts depend on the
  // whole file; only the first such field is kept for the message. With a line count of 14 or less
  // the loop does not run, and volts stays empty.
  for (int i = kHeaderFieldCount + 1; i <= lineCount; ++i) {
    std::optional<Text> field = next();
    if (!field) break;
    ++fieldsThere;
    const double volts = ParseNumber(*field);
    if (!loadProblem && !FitsTheGraph(volts)) loadProblem = FieldBeyondTheGraph(i, volts);
    reading.volts.push_back(volts);
  }
  reading.samplesRead = fieldsThere >= lineCount;
  // No partial list is handed out. With a line count of 20 and a file of 17 fields, the loop ends
  // at i = 18, fieldsThere is 17, and the three values read are dropped.
  if (!reading.samplesRead) reading.volts.clear();
  if (!reading.problem.empty()) return reading;
  // A field beyond the graph stops the loading where it stands, before any missing field.
  if (loadProblem) {
    reading.problem = *loadProblem;
  } else if (!reading.samplesRead) {
    reading.problem = "the file has " + std::to_string(fieldsThere) + " fields, fewer than the " +
                      std::to_string(lineCount) + " its sample count of " + std::to_string(reading.header.sampleCount) +
                      " needs";
  }
  return reading;
}

std::optional<std::string> OpeningProblem(const Text& dataFilePath) {
  // A path with a zero character inside would be cut short there by c_str(), and another name
  // would be opened.
  if (dataFilePath.empty() || dataFilePath.find('\0') != Text::npos) return std::string("the name is not a file name");
  const Text onDisk = FindOnDisk(dataFilePath);
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe, and O_NOCTTY
  // keeps a terminal from becoming the process's controlling one. The kind of file is known only
  // after fstat.
  const int fd = ::open(onDisk.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::string("the file cannot be opened: ") + std::strerror(errno);
  struct stat info;
  const bool stated = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!stated) return std::string("the file cannot be opened: ") + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::string("it is a folder, not a recording");
  if (!S_ISREG(info.st_mode)) return std::string("it is not a regular file (a device, a pipe or a socket)");
  return std::nullopt;
}

RecordingReading ReadRecording(const Text& dataFilePath, const ReadHooks& hooks) {
  if (std::optional<std::string> problem = OpeningProblem(dataFilePath)) {
    RecordingReading reading;
    reading.problem = std::move(*problem);
    return reading;
  }
  // Opened again as the viewer opens it: without blocking, and only a regular file.
  const Text onDisk = FindOnDisk(dataFilePath);
  const int fd = ::open(onDisk.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info;
  const int flags = fd < 0 ? -1 : ::fcntl(fd, F_GETFL);
  // The tests are made again on this descriptor, since the name may lead to something else by now.
  // O_NONBLOCK was wanted only for the opening and is cleared before the reading.
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // Saved before ::close, which may set errno itself.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    RecordingReading reading;
    reading.problem = std::string("the file cannot be opened: ") + std::strerror(error);
    return reading;
  }
  FileByteSource source(fd, hooks);
  FieldReader reader(source);
  try {
    return ReadRecordingFields([&reader] { return reader.ReadField(); });
  } catch (const RuntimeError& error) {
    // A fresh reading: whatever was read before the error, header included, is dropped, and only
    // the reason is returned.
    RecordingReading reading;
    reading.problem = std::string("the file cannot be read: ") + ErrorMessage(error.code);
    return reading;
  }
}

}  // namespace kov
