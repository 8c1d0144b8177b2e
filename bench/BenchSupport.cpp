#include "bench/BenchSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "datafile/DataFileHeader.h"
#include "datafile/HeaderLoading.h"

namespace kov::bench {

const Text& LongRecordingBytes() {
  static const Text bytes = [] {
    const std::string path = std::string(KOVGRAPH_EXAMPLES_DIR) + "/" + kLongRecording;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path + " (tools/make_examples.py writes it)");
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }();
  return bytes;
}

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/kovgraph-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::ofstream(path_ + "/" + kLongRecording, std::ios::binary) << LongRecordingBytes();
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

HeadlessProgram::HeadlessProgram(const Text& scaleChoice, std::int16_t samplesPerScreen)
    : host({}, "", events, true), machine(host), program(machine.services()) {
  GraphSettings& settings = program.settings;
  settings.scaleChoice = scaleChoice;
  settings.referenceVoltage = scaleChoice == "1" ? 0.0f : 1.0f;
  settings.dataFileName = "LONG5000";
  settings.dataFilePath = DataFilePath(settings.dataFileName);
  settings.samplesPerScreen = samplesPerScreen;
  LoadHeader(program.s, settings.dataFilePath, program.store, program.header);
}

}  // namespace kov::bench
