// Loading a recording's samples into the sample store, and leaving the graph, directly on a
// Program.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "graph/GraphKeyLoop.h"
#include "graph/GraphScreen.h"
#include "graph/SampleLoading.h"
#include "screen/Machine.h"
#include "screen/Palette.h"
#include "screen/RuntimeError.h"
#include "state/Transfers.h"
#include "tests/support/FakeHost.h"
#include "tests/support/RaisedErrorCode.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

// Fixture that gives each test its own machine, Program and scratch directory. Prepare writes the
// file and sets the header values by hand, so a test can make the two disagree by changing one
// side afterwards.
class SampleLoading : public ::testing::Test {
 protected:
  SampleLoading() : machine_(host_), program_(machine_.services()) { scratch_.Enter(); }

  // Sets the program up as the set-up dialogs and the header reading leave it.
  void Prepare(const std::string& name, int samples, int samplesPerScreen) {
    Prepare(name, CyclingRecording(samples), samplesPerScreen);
  }
  // The store is not touched here, so a second call in one test loads over what the first load
  // left. The reference voltage is not set either. A test that needs other settings or header
  // values must assign them after this call, which overwrites those it sets.
  void Prepare(const std::string& name, const Recording& recording, int samplesPerScreen) {
    const int samples = recording.count;
    scratch_.Write(name + ".KOV", RecordingFile(recording));
    Program& p = program_;
    p.settings.scale = GraphScale::kAuto;
    p.settings.dataFileName = name;
    p.settings.dataFilePath = name + ".KOV";
    p.settings.samplesPerScreen = static_cast<std::int16_t>(samplesPerScreen);
    p.header.recordingMode = RecordingMode::kFast;
    p.header.sampleCount = static_cast<std::int16_t>(samples);
    // A fast recording has 14 header fields before its samples, so sample n lands in entry 14 + n:
    // 120 samples make 134 entries.
    p.header.lineCount = static_cast<std::int16_t>(samples + 14);
    p.header.rangeText = "Range: 2";
  }

  // Declaration order matters: machine_ is built on host_, and program_ on the services of
  // machine_.
  FakeHost host_;
  Machine machine_;
  Program program_;
  ScratchDirectory scratch_;
};

TEST_F(SampleLoading, FillsTheStoreAndTheWindow) {
  Prepare("RUN1", 120, 100);
  LoadAndScaleSamples(program_.Graph());
  const SampleStore& store = program_.store;
  const PlotScaling& plot = program_.plot;
  // The plot is 500 pixels wide with divisions of 20: 500 / 100 = 5 pixels a sample, and 20 / 5 =
  // 4 samples a division.
  EXPECT_EQ(plot.pixelStep, 5);
  EXPECT_EQ(plot.samplesPerDivision, 4);
  // The window starts at the last header entry, one before the first sample, and ends 100 entries
  // later.
  EXPECT_EQ(plot.firstShownEntry, 14);
  EXPECT_EQ(plot.lastShownEntry, 114);
  EXPECT_EQ(plot.centreRow, 424);
  EXPECT_EQ(plot.scaleFactor, 1.0f);
  EXPECT_EQ(store.entryText[1], "KOVALENTOMETER");
  EXPECT_EQ(store.entryText[15], "1.000");
  EXPECT_EQ(store.relativeMillivolts[15], 1000);
  // Entry 14 holds no number and reads as 0 mV. That would fall on centre row 424, but a value on
  // the baseline goes to 426. Entry 15 gives 424 - 1000 / 5 = 224.
  EXPECT_EQ(store.plotRow[14], 426);
  EXPECT_EQ(store.plotRow[15], 224);
  // Entry 1 has no predecessor, so its previous row stays 0.
  EXPECT_EQ(store.previousPlotRow[1], 0);
  for (int e = 2; e <= 134; ++e) EXPECT_EQ(store.previousPlotRow[e], store.plotRow[e - 1]) << e;
  EXPECT_FALSE(machine_.channels().IsOpen(1));
}

TEST_F(SampleLoading, NothingOfAnEarlierLongerFileStays) {
  Prepare("LONG", 300, 25);
  LoadAndScaleSamples(program_.Graph());
  Prepare("SHORT", 5, 25);
  LoadAndScaleSamples(program_.Graph());
  const SampleStore& store = program_.store;
  EXPECT_EQ(store.plotRow[19], CyclingRow(19));
  // The first load filled entries up to 314, the second only up to 19. ASSERT stops at the first
  // stale entry instead of reporting them all.
  for (int e = 20; e <= kSampleStoreTop; ++e) {
    ASSERT_TRUE(store.entryText[e].empty()) << e;
    ASSERT_EQ(store.relativeMillivolts[e], 0) << e;
    ASSERT_EQ(store.plotRow[e], 0) << e;
    ASSERT_EQ(store.previousPlotRow[e], 0) << e;
  }
}

TEST_F(SampleLoading, AFileGoneSinceItsHeaderWasReadIsARuntimeError) {
  Prepare("RUN1", 30, 25);
  // The header values in memory still describe the file, so the load gets as far as opening it.
  std::filesystem::remove("RUN1.KOV");
  EXPECT_EQ(RaisedErrorCode([&] { LoadAndScaleSamples(program_.Graph()); }), kFileNotFound);
}

TEST_F(SampleLoading, EveryFieldIsAnEntryHeaderFieldsIncluded) {
  Recording recording;
  // Counts fields, not lines: the three strings below hold four samples.
  recording.count = 4;
  // A comma splits a line into two fields and moves every later entry.
  recording.samples = {"1.000,0.500", "1.500", "0.250"};
  // A header field that begins with a number is converted like a sample.
  recording.field13 = "0.5 V offset";
  Prepare("RUN1", recording, 25);
  LoadAndScaleSamples(program_.Graph());
  const SampleStore& store = program_.store;
  EXPECT_EQ(store.entryText[13], "0.5 V offset");
  EXPECT_EQ(store.relativeMillivolts[13], 500);
  EXPECT_EQ(store.plotRow[13], 324);
  EXPECT_EQ(store.relativeMillivolts[14], 0);
  EXPECT_EQ(store.plotRow[14], 426);
  const char* texts[] = {"1.000", "0.500", "1.500", "0.250"};
  // On this scale a row is 424 less a fifth of the millivolts: 1500 gives 124 and 250 gives 374.
  const int rows[] = {224, 324, 124, 374};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(store.entryText[15 + i], texts[i]) << 15 + i;
    EXPECT_EQ(store.plotRow[15 + i], rows[i]) << 15 + i;
  }
}

TEST_F(SampleLoading, TheAutomaticScaleTakesOffTheReferenceInForce) {
  // A reference confirmed in an earlier set-up that was then left stays in force for scale "1".
  Prepare("RUN1", 30, 25);
  program_.settings.referenceVoltage = 0.5f;
  LoadAndScaleSamples(program_.Graph());
  // 1000 - 500 = 500 mV, and 424 - 500 / 5 = 324.
  EXPECT_EQ(program_.store.relativeMillivolts[15], 500);  // 1.000
  EXPECT_EQ(program_.store.plotRow[15], 324);
  EXPECT_EQ(program_.store.relativeMillivolts[16], 0);  // 0.500
  EXPECT_EQ(program_.store.plotRow[16], 426);
  // A header field without a number reads as 0 V, 500 mV below the reference.
  EXPECT_EQ(program_.store.plotRow[14], 524);
}

TEST_F(SampleLoading, ATimedFileReadsOneFieldLessAndNoFurther) {
  Recording recording;
  recording.fast = false;
  recording.count = 6;  // 5 samples
  recording.samples = CyclingSamples(5);
  recording.samples.push_back("2.000");  // past LineCount: never read
  Prepare("RUN1", recording, 25);
  program_.header.recordingMode = RecordingMode::kTimed;
  // Replaces the 20 that Prepare worked out for a fast file. Reading 19 entries ends at the fifth
  // sample; with 20, the extra "2.000" would be stored too.
  program_.header.lineCount = 6 + 13;
  LoadAndScaleSamples(program_.Graph());
  EXPECT_EQ(program_.store.entryText[19], CyclingSamples(5).back());
  EXPECT_EQ(program_.store.plotRow[19], CyclingRow(19));
  EXPECT_TRUE(program_.store.entryText[20].empty());
  EXPECT_EQ(program_.store.plotRow[20], 0);
}

TEST_F(SampleLoading, AHeaderFieldBeyondSixteenBitsOverflows) {
  Recording recording = CyclingRecording(3);
  // 40 V is 40000 mV, above the 16-bit limit of 32767. Header fields are converted like samples,
  // so this text alone stops the load.
  recording.field14 = "40 V maximum";
  Prepare("RUN1", recording, 25);
  EXPECT_EQ(RaisedErrorCode([&] { LoadAndScaleSamples(program_.Graph()); }), kOverflow);
}

TEST_F(SampleLoading, QuittingLeavesTextModeAndKeepsTheGraphsLists) {
  Prepare("RUN1", 60, 25);
  LoadAndScaleSamples(program_.Graph());
  // Loading closed channel 1, so it is opened again here; otherwise the closed check at the end
  // would prove nothing.
  DrawGraphScreen(program_.Graph());
  // Leaving closes the data channel whatever state it is in.
  machine_.services().OpenForReading("RUN1.KOV", 1);
  Keyboard& keys = machine_.keyboard();
  // Neither x nor the right arrow may end the loop; the capital Q behind them does.
  keys.PushCharacter('x');
  keys.PushExtended(scan::kRight);
  keys.PushCharacter('Q');
  keys.PushCharacter('q');
  try {
    // Quitting leaves by throwing a ShellTransfer, so a normal return is a failure.
    ShowTraceUntilQuit(program_.Graph());
    ADD_FAILURE() << "returned";
  } catch (const ShellTransfer& transfer) {
    EXPECT_EQ(transfer.target, ShellTransfer::Target::kReenterShell);
  }
  const Display& display = machine_.display();
  EXPECT_EQ(display.mode, 0);
  EXPECT_EQ(display.rows, 25);
  EXPECT_TRUE(display.canvas.CurrentPalette() == StandardPalette());
  EXPECT_FALSE(display.canvas.HasViewport());
  EXPECT_FALSE(machine_.channels().IsOpen(1));
  // The first Q ended the loop: the q after it still waits.
  EXPECT_TRUE(keys.HasKey());
  // The caption and the store must outlive the graph screen. Entry 74 is the last of the 60
  // samples, 14 + 60.
  EXPECT_EQ(program_.rangeCaption, "0-2 volts");
  EXPECT_EQ(program_.store.plotRow[15], 224);
  EXPECT_EQ(program_.store.entryText[74], CyclingSamples(60).back());
}

}  // namespace
}  // namespace kov::tests
