// Loading a recording's samples into the sample store, directly on a Program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Program.h"
#include "graph/Graph.h"
#include "screen/RuntimeError.h"
#include "tests/FakeHost.h"
#include "tests/GraphScenario.h"

namespace kov::testing {
namespace {

class SampleLoading : public ::testing::Test {
 protected:
  SampleLoading() : services_(host_), program_(services_) {
    char pattern[] = "/tmp/kovgraph-loading-XXXXXX";
    directory_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
  }
  ~SampleLoading() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  // Sets the program up as the set-up dialogs and the header reading leave it.
  void Prepare(const std::string& name, int samples, int samplesPerScreen) {
    Recording recording;
    recording.count = samples;
    recording.samples = CyclingSamples(samples);
    std::ofstream(name + ".KOV", std::ios::binary) << RecordingFile(recording);
    Program& p = program_;
    p.settings.scaleChoice = "1";
    p.settings.dataFileName = name;
    p.settings.dataFilePath = name + ".KOV";
    p.settings.samplesPerScreen = static_cast<std::int16_t>(samplesPerScreen);
    p.header.recordingMode = RecordingMode::kFast;
    p.header.sampleCount = static_cast<std::int16_t>(samples);
    p.header.lineCount = static_cast<std::int16_t>(samples + 14);
    p.header.rangeText = "Range: 2";
  }

  FakeHost host_;
  ScreenServices services_;
  Program program_;
  std::filesystem::path directory_, previous_;
};

TEST_F(SampleLoading, FillsTheStoreAndTheWindow) {
  Prepare("RUN1", 120, 100);
  LoadAndScaleSamples(program_);
  const SampleStore& store = program_.store;
  const PlotScaling& plot = program_.plot;
  EXPECT_EQ(plot.pixelStep, 5);
  EXPECT_EQ(plot.samplesPerDivision, 4);
  EXPECT_EQ(plot.firstShownEntry, 14);
  EXPECT_EQ(plot.lastShownEntry, 114);
  EXPECT_EQ(plot.centreRow, 424);
  EXPECT_EQ(plot.scaleFactor, 1.0f);
  EXPECT_EQ(store.entryText[1], "KOVALENTOMETER");
  EXPECT_EQ(store.entryText[15], "1.000");
  EXPECT_EQ(store.relativeMillivolts[15], 1000);
  EXPECT_EQ(store.plotRow[14], 426);
  EXPECT_EQ(store.plotRow[15], 224);
  EXPECT_EQ(store.previousPlotRow[1], 0);
  for (int e = 2; e <= 134; ++e) EXPECT_EQ(store.previousPlotRow[e], store.plotRow[e - 1]) << e;
  EXPECT_FALSE(services_.channels().IsOpen(1));
}

TEST_F(SampleLoading, NothingOfAnEarlierLongerFileStays) {
  Prepare("LONG", 300, 25);
  LoadAndScaleSamples(program_);
  Prepare("SHORT", 5, 25);
  LoadAndScaleSamples(program_);
  const SampleStore& store = program_.store;
  EXPECT_EQ(store.plotRow[19], CyclingRow(19));
  for (int e = 20; e <= kSampleStoreTop; ++e) {
    ASSERT_TRUE(store.entryText[e].empty()) << e;
    ASSERT_EQ(store.relativeMillivolts[e], 0) << e;
    ASSERT_EQ(store.plotRow[e], 0) << e;
    ASSERT_EQ(store.previousPlotRow[e], 0) << e;
  }
}

TEST_F(SampleLoading, AFileGoneSinceItsHeaderWasReadIsARuntimeError) {
  Prepare("RUN1", 30, 25);
  std::filesystem::remove("RUN1.KOV");
  try {
    LoadAndScaleSamples(program_);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, kFileNotFound);
  }
}

}  // namespace
}  // namespace kov::testing
