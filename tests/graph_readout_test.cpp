// Reading values off the graph from the program's notice of the window: the sample under the
// pointer, the key cursor and how it follows the window, and the readout's words.
#include "host/GraphReadout.h"

#include <gtest/gtest.h>

namespace kov::tests {
namespace {

// Samples first..last, `step` pixels apart from x 100, sample n holding n / 8 volts.
GraphWindowNotice WindowOf(int first, int last, int step = 20, bool fast = true) {
  GraphWindowNotice notice;
  notice.dataFilePath = "W.KOV";
  notice.plotLeft = 72, notice.plotTop = 24, notice.plotRight = 570, notice.plotBottom = 424;
  notice.samplesPerDivision = 1;
  notice.fast = fast;
  notice.sampleTime = 0.0001f;
  for (int n = first; n <= last; ++n) notice.samples.push_back({100 + (n - first) * step, n, n / 8.0});
  notice.firstSample = first, notice.lastSample = last;
  return notice;
}

TEST(GraphReadout, ThePointerReadsTheNearestSampleOnlyOverThePlot) {
  GraphReadout readout;
  readout.PointerAt(200, 100);
  EXPECT_FALSE(readout.Reading()) << "no graph shown";
  readout.WindowShown(WindowOf(1, 20));
  const struct {
    int x, y;
    int sample;  // 0: nothing read
  } cases[] = {{100, 100, 1}, {109, 100, 1}, {110, 100, 1}, {111, 100, 2}, {560, 424, 20},
               {571, 100, 0}, {300, 23, 0},  {300, 425, 0}, {80, 24, 1}};
  for (const auto& c : cases) {
    readout.PointerAt(c.x, c.y);
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    if (c.sample == 0) {
      EXPECT_FALSE(readout.Reading());
      EXPECT_FALSE(readout.SampleAt(c.x, c.y));
    } else {
      ASSERT_TRUE(readout.Reading());
      EXPECT_EQ(readout.Reading()->sample, c.sample);
      ASSERT_TRUE(readout.SampleAt(c.x, c.y));
      EXPECT_EQ(readout.SampleAt(c.x, c.y)->sample, c.sample);
    }
  }
  // Asked where a pointer would read (a drag's ends), the readout keeps the pointer's own sample.
  readout.PointerAt(100, 100);
  EXPECT_EQ(readout.SampleAt(560, 100)->sample, 20);
  EXPECT_EQ(readout.PointerReading()->sample, 1);
  readout.PointerAt(std::nullopt);
  EXPECT_FALSE(readout.Overlay());
}

// A graph set up afresh (a zoom) shows the cursor again on the sample it was on, or where the new
// window does not show that, on the nearest one it does.
TEST(GraphReadout, TheCursorShownAgainOnItsSample) {
  GraphReadout readout;
  readout.ShowCursorAt(5);
  EXPECT_FALSE(readout.CursorShown()) << "no graph shown";
  readout.WindowShown(WindowOf(100, 150));
  EXPECT_FALSE(readout.CursorSample());
  const struct {
    int sample, shown;
  } cases[] = {{120, 120}, {100, 100}, {150, 150}, {99, 100}, {7, 100}, {151, 150}, {4000, 150}};
  for (const auto& c : cases) {
    readout.ShowCursorAt(c.sample);
    SCOPED_TRACE(c.sample);
    EXPECT_EQ(readout.CursorSample(), c.shown);
    ASSERT_TRUE(readout.Reading());
    EXPECT_EQ(readout.Reading()->sample, c.shown);
  }
}

TEST(GraphReadout, TheCursorMovesWithinTheWindowAndFollowsItsMoves) {
  GraphReadout readout;
  readout.WindowShown(WindowOf(1, 23));
  readout.ToggleCursor();
  ASSERT_TRUE(readout.Reading());
  EXPECT_EQ(readout.Reading()->sample, 12);
  readout.MoveCursor(-1);
  EXPECT_EQ(readout.Reading()->sample, 11);
  readout.MoveCursor(-100);
  EXPECT_EQ(readout.Reading()->sample, 1);
  readout.MoveCursorDivisions(3);
  EXPECT_EQ(readout.Reading()->sample, 4);
  // A window a division on still holds sample 4: the cursor stays on it.
  readout.WindowShown(WindowOf(2, 24));
  EXPECT_EQ(readout.Reading()->sample, 4);
  EXPECT_EQ(readout.Reading()->x, 140);
  // A screen on: its place on the plot.
  readout.WindowShown(WindowOf(26, 48));
  EXPECT_EQ(readout.Reading()->sample, 28);
  readout.MoveCursor(1000);
  EXPECT_EQ(readout.Reading()->sample, 48);
  // The pointer over the plot wins while there; the cursor is back once it leaves.
  readout.PointerAt(100, 200);
  EXPECT_EQ(readout.Reading()->sample, 26);
  readout.PointerAt(std::nullopt);
  EXPECT_EQ(readout.Reading()->sample, 48);
  EXPECT_EQ(readout.CursorLine(), "Sample 48  0.0047 s  6 V");
  readout.ToggleCursor();
  EXPECT_FALSE(readout.Reading());
  EXPECT_FALSE(readout.CursorLine());
  // Shown again with the pointer over the plot: on the pointer's sample.
  readout.PointerAt(140, 200);
  readout.ToggleCursor();
  readout.PointerAt(std::nullopt);
  EXPECT_EQ(readout.Reading()->sample, 28);
  readout.GraphLeft();
  EXPECT_FALSE(readout.CursorShown());
  readout.WindowShown(WindowOf(1, 23));
  EXPECT_FALSE(readout.Reading()) << "leaving the graph ended the cursor";
}

TEST(GraphReadout, TheReadoutSaysSampleTimeValueAndTheWindowsFigures) {
  GraphWindowNotice notice = WindowOf(1, 4);
  notice.samples[0].volts = 1.418;
  notice.samples[1].volts = 0.5;
  notice.samples[2].volts = 2.0;
  notice.samples[3].volts = 0.5;
  EXPECT_EQ(ReadoutLines(notice, notice.samples[0]),
            (std::vector<std::string>{"Sample 1  0 s  1.418 V", "Min 0.5 V (sample 2)  Max 2 V (sample 3)",
                                      "Mean 1.1045 V of samples 1-4"}));
  EXPECT_EQ(ReadoutLines(notice, notice.samples[3])[0], "Sample 4  0.0003 s  0.5 V");
  notice.fast = false;
  EXPECT_EQ(ReadoutLines(notice, notice.samples[3])[0], "Sample 4  0.5 V");
}

}  // namespace
}  // namespace kov::tests
