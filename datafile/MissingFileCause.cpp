#include "datafile/MissingFileCause.h"

#include <new>

#include "datafile/RecordingReading.h"
#include "screen/RuntimeError.h"
#include "state/DataChannel.h"

namespace kov {

namespace {

// Closes the channel however the reading ends, a host's own end of the run included.
struct ChannelCloser {
  ScreenServices& s;
  ~ChannelCloser() { s.CloseChannel(kCauseChannel); }
};

}  // namespace

std::string MissingFileCause(ScreenServices& s, const Text& dataFilePath, int errorCode) {
  // The machine ran out of memory: reading again would only run out once more.
  if (errorCode == kOutOfMemory) return ErrorMessage(errorCode);
  s.CloseChannel(kCauseChannel);
  ChannelCloser closer{s};
  try {
    s.OpenForReading(dataFilePath, kCauseChannel);
  } catch (const RuntimeError& error) {
    return OpeningProblem(dataFilePath).value_or(ErrorMessage(error.code));
  }
  try {
    RecordingReading reading = ReadRecordingFields([&s]() -> std::optional<Text> {
      try {
        return s.ReadField(kCauseChannel);
      } catch (const RuntimeError& error) {
        if (error.code == kInputPastEndOfFile) return std::nullopt;
        throw;
      }
    });
    if (!reading.problem.empty()) return reading.problem;
  } catch (const RuntimeError& error) {
    return std::string("the file cannot be read: ") + ErrorMessage(error.code);
  } catch (const std::bad_alloc&) {
    return ErrorMessage(kOutOfMemory);
  }
  return ErrorMessage(errorCode);
}

}  // namespace kov
