#pragma once
// What the benchmarks share: the 5000-sample example recording, a scratch directory to run the
// program in, and the program over a headless machine that never waits.
#include <memory>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "screen/Machine.h"
#include "screen/Text.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::bench {

constexpr const char* kLongRecording = "LONG5000.KOV";

// The bytes of examples/LONG5000.KOV; throws when it is missing.
const Text& LongRecordingBytes();

// The tests' scratch directory holding LONG5000.KOV, made the current directory while it lives.
class LongRecordingDirectory {
 public:
  LongRecordingDirectory();
  const std::string& path() const { return directory_.path(); }

 private:
  tests::ScratchDirectory directory_;
};

// The program in graphics-ready state: the header of LONG5000.KOV loaded, scale `scale`
// (reference 1.0 V for the fine scales) and `samplesPerScreen` chosen.
struct HeadlessProgram {
  explicit HeadlessProgram(GraphScale scale = GraphScale::kAuto, std::int16_t samplesPerScreen = 500);

  std::ostringstream events;
  HeadlessHost host;
  Machine machine;
  Program program;
};

}  // namespace kov::bench
