/*
 * Supplies the benchmarks with the recording's bytes, a directory holding it, and a program set up
 * without its menus.
 */
#include "bench/BenchSupport.h"

#include <stdexcept>

#include "datafile/DataFileHeader.h"
#include "datafile/HeaderLoading.h"
#include "screen/ShortNames.h"
#include "tests/support/TextFiles.h"

namespace kov::bench {

const Text& LongRecordingBytes() {
  // Read once and kept for later calls; if the read throws, nothing is kept and the next call
  // tries again.
  static const Text bytes = [] {
    const std::string path = std::string(KOVGRAPH_EXAMPLES_DIR) + "/" + kLongRecording;
    Text content = tests::ReadAll(path);
    if (content.empty()) throw std::runtime_error("cannot read " + path + " (tools/make_examples.py writes it)");
    return content;
  }();
  return bytes;
}

LongRecordingDirectory::LongRecordingDirectory() {
  // The bytes are fetched before the directory changes, so a relative examples path still
  // resolves.
  directory_.Write(kLongRecording, LongRecordingBytes());
  directory_.Enter();
}

HeadlessProgram::HeadlessProgram(GraphScale scale, std::int16_t samplesPerScreen)
    : host({}, "", events, true), machine(host), program(machine.services()) {
  GraphSettings& settings = program.settings;
  settings.scale = scale;
  settings.referenceVoltage = scale == GraphScale::kAuto ? 0.0f : 1.0f;
  settings.dataFileName = "LONG5000";
  settings.dataFilePath = TypedNamePath(settings.dataFileName);
  settings.samplesPerScreen = samplesPerScreen;
  // The name has no folder, so a LongRecordingDirectory should already be in place. Only the
  // header is loaded here, not the samples.
  LoadHeader(program.s, settings.dataFilePath, program.store, program.header);
}

}  // namespace kov::bench
