// The overview over the graph: the lowest and highest sample of each column, the window shown
// marked on it, its end labels, and a click turned into the graph's own moves.
#include "host/GraphOverview.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/SetUpPlan.h"
#include "screen/Keyboard.h"

namespace kov {
namespace {

const MachineKey kPgDn = MachineKey::Extended(scan::kPgDn);
const MachineKey kPgUp = MachineKey::Extended(scan::kPgUp);
const MachineKey kRight = MachineKey::Extended(scan::kRight);
const MachineKey kLeft = MachineKey::Extended(scan::kLeft);
const MachineKey kHome = MachineKey::Extended(scan::kHome);
const MachineKey kEnd = MachineKey::Extended(scan::kEnd);

KeyGroup Repeated(const MachineKey& key, int times) { return KeyGroup(static_cast<std::size_t>(times), key); }
KeyGroup Then(KeyGroup first, const KeyGroup& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// 5000 samples after the 14 header lines.
constexpr int kLines = 5014;

TEST(GraphOverviewColumns, EachColumnHoldsTheLowestAndHighestOfItsSamples) {
  // Ten samples over four columns: 2, 3, 2 and 3 of them, each sample in exactly one column.
  const std::vector<double> ten = {0.5, 0.1, 0.9, 2.0, 1.0, -1.0, 0.0, 3.0, 0.2, 0.3};
  EXPECT_EQ(ColumnRanges(ten, 4), (std::vector<ColumnRange>{{0.1, 0.5}, {0.9, 2.0}, {-1.0, 0.0}, {0.2, 3.0}}));
  EXPECT_EQ(SamplesOfColumn(0, 4, 10), (ColumnSamples{0, 1}));
  EXPECT_EQ(SamplesOfColumn(1, 4, 10), (ColumnSamples{2, 4}));
  // Fewer samples than columns: each column on the sample it lies over, none left empty.
  const std::vector<double> three = {1.0, 2.0, 3.0};
  EXPECT_EQ(ColumnRanges(three, 6),
            (std::vector<ColumnRange>{{1.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}, {2.0, 2.0}, {3.0, 3.0}, {3.0, 3.0}}));
  EXPECT_EQ(ColumnRanges({4.0}, 3), (std::vector<ColumnRange>{{4.0, 4.0}, {4.0, 4.0}, {4.0, 4.0}}));
  EXPECT_TRUE(ColumnRanges({}, 10).empty());
  EXPECT_TRUE(ColumnRanges(three, 0).empty());
}

TEST(GraphOverviewColumns, ManySamplesAColumnMissNoPeak) {
  std::vector<double> volts(5000, 1.0);
  volts[1234] = 1.9;
  volts[4999] = 0.1;
  const std::vector<ColumnRange> ranges = ColumnRanges(volts, 500);
  ASSERT_EQ(ranges.size(), 500u);
  EXPECT_EQ(ranges[123], (ColumnRange{1.0, 1.9}));
  EXPECT_EQ(ranges[499], (ColumnRange{0.1, 1.0}));
  EXPECT_EQ(ranges[124], (ColumnRange{1.0, 1.0}));
}

TEST(GraphOverviewMark, TheMarkCoversTheColumnsOfTheWindowShown) {
  const struct {
    const char* what;
    int firstSample, lastSample, width, sampleCount;
    std::optional<ColumnStretch> columns;
  } cases[] = {
      // 500 a screen, window 1000: samples 1000 to 1498, ten to a column.
      {"a window of 500 in 5000 samples", 1000, 1498, 500, 5000, ColumnStretch{99, 149}},
      // Over the plot's 499 columns a column holds 10 or 11 samples: 992 to 1002 and 1493 to 1503.
      {"the same over the plot's columns", 1000, 1498, 499, 5000, ColumnStretch{99, 149}},
      {"the first window", 1, 498, 500, 5000, ColumnStretch{0, 49}},
      {"the last window", 4502, 5000, 500, 5000, ColumnStretch{450, 499}},
      {"fewer samples than columns", 2, 2, 6, 3, ColumnStretch{2, 3}},
      {"the whole of a short recording", 1, 3, 6, 3, ColumnStretch{0, 5}},
      {"no columns", 1, 3, 0, 3, std::nullopt},
      {"no samples shown", 5, 4, 6, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MarkedColumns(c.firstSample, c.lastSample, c.width, c.sampleCount), c.columns);
  }
}

TEST(GraphOverviewLabels, SampleNumbersAndTimesWhereTheHeaderGivesThem) {
  GraphWindowNotice timed;
  timed.fast = false;
  timed.sampleTime = 0.5f;
  EXPECT_EQ(EndLabels(timed, 5000), (OverviewLabels{"Sample 1", "Sample 5000"}));
  GraphWindowNotice fast;
  fast.fast = true;
  fast.sampleTime = 0.0001f;
  EXPECT_EQ(EndLabels(fast, 100), (OverviewLabels{"Sample 1  0 s", "Sample 100  0.0099 s"}));
  EXPECT_EQ(EndLabels(fast, 0), OverviewLabels{});
}

TEST(GraphOverviewMoves, TheNearestWindowTheKeysReachInTheFewestKeys) {
  const struct {
    const char* what;
    int samplesPerScreen, fromStart, toStart;
    KeyGroup keys;
    int windowStart;
    int lineCount = kLines;
  } cases[] = {
      {"already there", 500, 1000, 1000, {}, 1000},
      {"screens on", 500, 0, 1000, Repeated(kPgDn, 2), 1000},
      // 20 a division: 2260 is within half of one of 2255 (End's 2262 too, in as many keys), 2240 is not.
      {"a division past", 500, 0, 2255, Then(Repeated(kPgDn, 4), Repeated(kRight, 13)), 2260},
      // End's windows lie two samples off those of Home: 2242 would be nearer, but takes two keys more.
      {"a division short", 500, 0, 2245, Then(Repeated(kPgDn, 4), Repeated(kRight, 12)), 2240},
      {"screens and divisions back", 500, 3000, 2420, Then(Repeated(kPgUp, 1), Repeated(kLeft, 4)), 2420},
      {"to the start: Home", 500, 3000, 0, {kHome}, 0},
      // The last window starts at 5014 - 500 + 2 - 14.
      {"to the end: End", 500, 0, 4900, {kEnd}, 4502},
      {"back from the end", 25, 0, 4974, Then({kEnd}, Repeated(kLeft, 3)), 4974},
      {"a screen back stops at the first window", 500, 40, 0, {kPgUp}, 0},
      {"a recording of one window", 500, 0, 1000, {}, 0, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowMoves moves = WindowMovesBetween(c.samplesPerScreen, c.fromStart, c.toStart, c.lineCount);
    EXPECT_EQ(moves.keys, c.keys);
    EXPECT_EQ(moves.windowStart, c.windowStart);
  }
  EXPECT_THROW(WindowMovesBetween(300, 0, 0, kLines), std::invalid_argument);
}

// A graph of 5000 samples, 500 a screen, shown at `windowStart`.
GraphOverview OverviewAt(int windowStart) {
  GraphOverview overview([](int samplesPerScreen, int fromStart, int toStart, int lineCount) {
    const WindowMoves moves = WindowMovesBetween(samplesPerScreen, fromStart, toStart, lineCount);
    return OverviewMove{moves.keys, moves.windowStart};
  });
  RecordingNotice recording;
  recording.sampleCount = 5000;
  recording.volts = [](int sample) { return sample / 1000.0; };
  overview.RecordingShown(recording);
  GraphWindowNotice window;
  window.plotLeft = 72, window.plotTop = 24, window.plotRight = 570, window.plotBottom = 424;
  window.samplesPerScreen = 500;
  window.lineCount = kLines;
  window.windowStart = windowStart;
  window.firstSample = windowStart == 0 ? 1 : windowStart;
  window.lastSample = windowStart + 498;
  window.samples.push_back(PlottedSample{72, window.firstSample, 0.0});
  overview.WindowShown(window);
  return overview;
}

TEST(GraphOverviewClicks, AClickCentresTheWindowOnItsSampleByTheKeys) {
  const GraphOverview overview = OverviewAt(1000);
  ASSERT_EQ(overview.SampleCount(), 5000);
  EXPECT_EQ(overview.Columns(500)[249], (ColumnRange{2.491, 2.5}));
  EXPECT_EQ(overview.Mark(500), (ColumnStretch{99, 149}));
  const struct {
    const char* what;
    int column;
    KeyGroup keys;
    int windowStart;
  } cases[] = {
      // Column 0 holds samples 1 to 10: the first window.
      {"the left end", 0, {kHome}, 0},
      {"left of the band", -20, {kHome}, 0},
      {"the right end", 499, {kEnd}, 4502},
      {"right of the band", 900, {kEnd}, 4502},
      // Column 250 holds samples 2501 to 2510, centred at 2505: window 2255, the keys' nearest 2260.
      {"the middle", 250, Then(Repeated(kPgDn, 2), Repeated(kRight, 13)), 2260},
      // Column 127 holds samples 1271 to 1280: window 1025, a division on from the one shown.
      {"near the window shown", 127, {kRight}, 1020},
      // Column 124 centres on 1245, window 995: the window shown is the nearest.
      {"on the window shown", 124, {}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<OverviewMove> move = overview.MoveForClick(c.column, 500);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->keys, c.keys);
    EXPECT_EQ(move->windowStart, c.windowStart);
  }
}

// The band across the plot's lower part, its columns the plot's own, and a press on it.
TEST(GraphOverviewClicks, APressOnTheBandIsAClickOnItsColumn) {
  GraphOverview overview = OverviewAt(1000);
  EXPECT_FALSE(overview.Overlay()) << "hidden";
  EXPECT_FALSE(overview.MoveForPress(372, 400)) << "hidden";
  overview.Toggle();
  const std::optional<OverviewOverlay> overlay = overview.Overlay();
  ASSERT_TRUE(overlay);
  const OverviewBand& band = overlay->band;
  EXPECT_EQ(band.left, 72);
  EXPECT_EQ(band.right, 570);
  EXPECT_EQ(band.bottom, 424);
  EXPECT_GT(band.top, 24 + 200) << "the upper half of the plot stays free for the readout";
  EXPECT_TRUE(band.top < band.labelsTop && band.labelsTop + 24 <= band.traceTop);
  EXPECT_TRUE(band.traceTop < band.traceBottom && band.traceBottom < band.markTop);
  EXPECT_TRUE(band.markTop <= band.markBottom && band.markBottom < band.bottom);
  EXPECT_EQ(overlay->columns.size(), 499u);
  EXPECT_EQ(overlay->mark, (ColumnStretch{99, 149}));
  EXPECT_EQ(overlay->lowest, 0.001);
  EXPECT_EQ(overlay->highest, 5.0);
  EXPECT_EQ(overlay->labels, (OverviewLabels{"Sample 1", "Sample 5000"}));

  // Column 300 (x 372) holds samples 3007 to 3016: centred on 3011, window 2761, the keys' 2760.
  for (const int y : {band.top, band.traceTop, band.bottom}) {
    const std::optional<OverviewMove> move = overview.MoveForPress(372, y);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->keys, Then(Repeated(kPgDn, 3), Repeated(kRight, 13)));
    EXPECT_EQ(move->windowStart, 2760);
  }
  for (const auto& [x, y] : {std::pair{372, band.top - 1}, {71, 400}, {571, 400}, {372, 425}}) {
    EXPECT_FALSE(overview.OnBand(x, y)) << x << "," << y;
    EXPECT_FALSE(overview.MoveForPress(x, y)) << x << "," << y;
  }
}

TEST(GraphOverviewShown, OnlyOverAGraphAndGoneWithIt) {
  GraphOverview nothing;
  nothing.Toggle();
  EXPECT_FALSE(nothing.Shown());

  GraphOverview overview = OverviewAt(0);
  overview.Toggle();
  EXPECT_TRUE(overview.Shown());
  overview.Toggle();
  EXPECT_FALSE(overview.Shown());
  overview.Toggle();
  overview.GraphLeft();
  EXPECT_FALSE(overview.Shown());
  EXPECT_EQ(overview.SampleCount(), 0);
  EXPECT_FALSE(overview.MoveForClick(0, 500).has_value());
  overview.Toggle();
  EXPECT_FALSE(overview.Shown());
  overview.Show();
  EXPECT_FALSE(overview.Shown());
}

}  // namespace
}  // namespace kov
