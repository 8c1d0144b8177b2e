// What the program tells its host of each window of samples it draws (HostPort::GraphWindowShown):
// where each sample inside the plot area stands, its number and value, and the header, on the
// first window and after every move.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "screen/Machine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Recording.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

class WindowHost : public FakeHost {
 public:
  void GraphWindowShown(const GraphWindowNotice& notice) override { told.push_back(notice); }
  void GraphRecordingShown(const RecordingNotice& notice) override {
    std::vector<double> volts;
    for (int sample = 1; sample <= notice.sampleCount; ++sample) volts.push_back(notice.volts(sample));
    recordings.push_back(volts);
    recordingBeforeWindow = told.empty();
  }
  std::vector<GraphWindowNotice> told;
  std::vector<std::vector<double>> recordings;  // each recording told, its samples' values
  bool recordingBeforeWindow = false;
};

// Sample n holds n mod 64 quarter volts: exact in binary, within the millivolts the program keeps.
double QuarterVoltsOf(int sample) { return (sample % 64) * 0.25; }
std::vector<std::string> QuarterVolts(int count) {
  std::vector<std::string> samples;
  for (int n = 1; n <= count; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", QuarterVoltsOf(n));
    samples.emplace_back(text);
  }
  return samples;
}

// Up to the samples menu of `name` on the automatic scale; `downs` from 500 to the count.
void TypeToGraph(Keyboard& k, const std::string& name, int downs) {
  k.PushExtended(scan::kRight);
  k.PushCharacter(key::kEnter);
  k.PushCharacter(key::kEnter);
  Type(k, name + "\rY ");
  for (int i = 0; i < downs; ++i) k.PushExtended(scan::kDown);
  k.PushCharacter(key::kEnter);
}

// Runs the road to the graph of `recording`, then each group of keys in turn at the graph's key
// waits; gives every notice told.
std::vector<GraphWindowNotice> NoticesOf(const Recording& recording, int downs,
                                         const std::vector<std::vector<int>>& scanGroups, WindowHost* seen = nullptr) {
  ScratchDirectory directory;
  directory.Write("WINDOW.KOV", RecordingFile(recording));
  directory.Enter();
  WindowHost host;
  Machine machine(host);
  std::size_t group = 0;
  bool started = false;
  host.onWait = [&](const HostView& view) {
    if (!started) {
      started = true;
      TypeToGraph(view.keyboard, "WINDOW", downs);
      return;
    }
    if (group == scanGroups.size()) return;
    for (int code : scanGroups[group]) view.keyboard.PushExtended(static_cast<std::uint8_t>(code));
    ++group;
  };
  EXPECT_THROW(RunKovgraph(machine.services()), NoMoreKeys);
  EXPECT_EQ(group, scanGroups.size());
  if (seen != nullptr) *seen = host;
  return host.told;
}

// Every sample of `notice` is `step` pixels after the one before and holds its value.
void ExpectEvenQuarterVolts(const GraphWindowNotice& notice, int firstX, int step) {
  ASSERT_FALSE(notice.samples.empty());
  EXPECT_EQ(notice.firstSample, notice.samples.front().sample);
  EXPECT_EQ(notice.lastSample, notice.samples.back().sample);
  for (std::size_t i = 0; i < notice.samples.size(); ++i) {
    const PlottedSample& s = notice.samples[i];
    SCOPED_TRACE("sample " + std::to_string(s.sample));
    EXPECT_EQ(s.sample, notice.firstSample + static_cast<int>(i));
    EXPECT_EQ(s.x, firstX + step * static_cast<int>(i));
    EXPECT_EQ(s.volts, QuarterVoltsOf(s.sample));
  }
}

TEST(GraphWindowNotice, TheFirstWindowAndEveryMoveAreTold) {
  Recording recording = FastHeader("Number of samples:   100", "0.0001", "0.05");
  recording.caption = "Quarter volts";
  recording.samples = QuarterVolts(100);
  // 25 a screen: 20 pixels a sample, a division a sample. Right, End, a Right that cannot move
  // (it beeps, and nothing is told), Home.
  const std::vector<GraphWindowNotice> told =
      NoticesOf(recording, 4, {{scan::kRight}, {scan::kEnd}, {scan::kRight}, {scan::kHome}});
  ASSERT_EQ(told.size(), 4u);

  const GraphWindowNotice& first = told[0];
  EXPECT_EQ(first.dataFilePath, "WINDOW.KOV");
  EXPECT_EQ(first.plotLeft, 72);
  EXPECT_EQ(first.plotRight, 570);
  EXPECT_EQ(first.plotTop, 24);
  EXPECT_EQ(first.plotBottom, 424);
  EXPECT_EQ(first.samplesPerDivision, 1);
  EXPECT_TRUE(first.fast);
  EXPECT_EQ(first.sampleTime, 0.0001f);
  EXPECT_EQ(first.samplePeriod, 0.05f);
  EXPECT_EQ(first.caption, "Quarter volts");
  EXPECT_EQ(first.sampleCount, 100);
  // Entry 14, the header's last field, stands at x 91; sample 1 two steps from the frame column
  // 71, and the last inside the frame at x 551.
  EXPECT_EQ(first.firstSample, 1);
  EXPECT_EQ(first.lastSample, 23);
  ExpectEvenQuarterVolts(first, 111, 20);

  EXPECT_EQ(told[1].firstSample, 1);
  EXPECT_EQ(told[1].lastSample, 24);
  ExpectEvenQuarterVolts(told[1], 91, 20);

  // The last window ends on the file's last sample, inside the frame.
  EXPECT_EQ(told[2].firstSample, 77);
  EXPECT_EQ(told[2].lastSample, 100);
  ExpectEvenQuarterVolts(told[2], 91, 20);

  EXPECT_EQ(told[3].firstSample, 1);
  EXPECT_EQ(told[3].lastSample, 23);
}

TEST(GraphWindowNotice, FiveHundredAScreenOfATimedRecording) {
  Recording recording = TimedHeader("Number of samples:  1200");
  recording.samples = QuarterVolts(1200);
  const std::vector<GraphWindowNotice> told = NoticesOf(recording, 0, {{scan::kPgDn}});
  ASSERT_EQ(told.size(), 2u);
  EXPECT_FALSE(told[0].fast);
  EXPECT_EQ(told[0].sampleCount, 1200);
  EXPECT_EQ(told[0].samplesPerDivision, 20);
  // A pixel a sample: sample 1 at x 73, the last inside the frame at x 570.
  EXPECT_EQ(told[0].firstSample, 1);
  EXPECT_EQ(told[0].lastSample, 498);
  ExpectEvenQuarterVolts(told[0], 73, 1);
  EXPECT_EQ(told[1].firstSample, 500);
  ExpectEvenQuarterVolts(told[1], 72, 1);
}

// A field that holds no number is told as the program reads it: 0 volts.
TEST(GraphWindowNotice, ValuesAreThoseTheProgramReads) {
  Recording recording = FastHeader("Number of samples:    30");
  recording.samples = QuarterVolts(30);
  recording.samples[1] = "none";
  recording.samples[2] = " 1 . 5 V";
  const std::vector<GraphWindowNotice> told = NoticesOf(recording, 4, {});
  ASSERT_EQ(told.size(), 1u);
  ASSERT_GE(told[0].samples.size(), 3u);
  EXPECT_EQ(told[0].samples[0].volts, 0.25);
  EXPECT_EQ(told[0].samples[1].volts, 0.0);
  EXPECT_EQ(told[0].samples[2].volts, 1.5);
}

// The whole recording is told once, before its first window, and not again on a move: every
// sample the graph loaded, each as the program reads it.
TEST(GraphWindowNotice, TheWholeRecordingIsToldOnceAsTheGraphAppears) {
  Recording recording = TimedHeader("Number of samples:  1200");
  recording.samples = QuarterVolts(1200);
  recording.samples[6] = "none";
  WindowHost seen;
  NoticesOf(recording, 0, {{scan::kPgDn}, {scan::kEnd}}, &seen);
  ASSERT_EQ(seen.recordings.size(), 1u);
  EXPECT_TRUE(seen.recordingBeforeWindow);
  const std::vector<double>& volts = seen.recordings.front();
  // A Timed header counts its lines one short: the graph loads, and ever shows, all but the last
  // sample, and the notice tells those it has.
  ASSERT_EQ(volts.size(), 1199u);
  for (int sample = 1; sample <= 1199; ++sample) {
    SCOPED_TRACE("sample " + std::to_string(sample));
    EXPECT_EQ(volts[static_cast<std::size_t>(sample - 1)], sample == 7 ? 0.0 : QuarterVoltsOf(sample));
  }
}

}  // namespace
}  // namespace kov::tests
