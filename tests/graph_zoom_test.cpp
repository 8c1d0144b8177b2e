#include "host/GraphZoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/SetUpPlan.h"
#include "screen/Keyboard.h"

namespace kov {
namespace {

const MachineKey kPgDn = MachineKey::Extended(scan::kPgDn);
const MachineKey kRight = MachineKey::Extended(scan::kRight);

KeyGroup Moves(int screens, int divisions) {
  KeyGroup keys(static_cast<std::size_t>(screens), kPgDn);
  keys.insert(keys.end(), static_cast<std::size_t>(divisions), kRight);
  return keys;
}

// A recording of 5000 samples after its 14 header lines.
constexpr int kLines = 5014;

TEST(GraphZoomPlan, TheMovesToAWindowAreScreensThenDivisions) {
  const struct {
    const char* what;
    int samplesPerScreen, windowStart, lineCount;
    KeyGroup keys;
  } cases[] = {
      {"the first window", 500, 0, kLines, {}},
      {"two screens of 500", 500, 1000, kLines, Moves(2, 0)},
      {"four screens of 250", 250, 1000, kLines, Moves(4, 0)},
      {"between divisions: the one before", 500, 1010, kLines, Moves(2, 0)},
      {"ten screens of 100 and two divisions of 4", 100, 1010, kLines, Moves(10, 2)},
      {"25 a screen, a division a sample", 25, 60, kLines, Moves(2, 10)},
      // The last window starts at entry 5014 - 500 + 2: End is the one key there (ten PgDn,
      // the tenth stopping short, would be too), and a Right would be refused.
      {"past the last window", 500, 4800, kLines, {MachineKey::Extended(scan::kEnd)}},
      {"a recording of one window", 500, 1000, 300, {}},
      // The last window of 25 starts at entry 4991: End and three Lefts are the same window as
      // 199 PgDn and 2 Rights.
      {"near the end: back from the last window",
       25,
       4974,
       kLines,
       {MachineKey::Extended(scan::kEnd), MachineKey::Extended(scan::kLeft), MachineKey::Extended(scan::kLeft),
        MachineKey::Extended(scan::kLeft)}},
      {"between divisions near the end: forward", 500, 4490, kLines, Moves(8, 24)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowMoveKeys(c.samplesPerScreen, c.windowStart, c.lineCount), c.keys);
  }
  EXPECT_THROW(WindowMoveKeys(300, 0, kLines), std::invalid_argument);
}

TEST(GraphZoomPlan, AViewIsItsSetUpAndThenItsMoves) {
  GraphView view;
  view.setUp.name = "LONG5000";
  view.setUp.samplesPerScreen = 250;
  view.lineCount = kLines;
  EXPECT_EQ(GraphViewKeys(view), GraphSetUpKeys(view.setUp));  // the first window: no moves
  view.windowStart = 1000;
  std::vector<KeyGroup> expected = GraphSetUpKeys(view.setUp);
  expected.push_back(Moves(4, 0));
  EXPECT_EQ(GraphViewKeys(view), expected);
}

TEST(GraphZoomPlan, TheCountsAreTheSamplesMenus) {
  const struct {
    int from, steps;
    std::optional<int> to;
  } cases[] = {{500, 1, 250},           {250, 1, 100},  {50, 1, 25},           {25, 1, std::nullopt},
               {500, -1, std::nullopt}, {100, -1, 250}, {400, 1, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.steps);
    EXPECT_EQ(NeighbourSamplesPerScreen(c.from, c.steps), c.to);
  }
  // Another menu, other neighbours.
  const std::int16_t samples[] = {25, 500};
  SetUpMenus menus;
  menus.samplesMenu = samples;
  EXPECT_EQ(NeighbourSamplesPerScreen(25, 1, menus), 500);
}

TEST(GraphZoomPlan, TheCountThatBestHoldsAStretch) {
  // A window of a count shows that count less one sample inside the plot.
  const struct {
    int samples, count;
  } cases[] = {{201, 250}, {249, 250}, {250, 500}, {24, 25}, {25, 50}, {2, 25}, {499, 500}, {4000, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.samples);
    EXPECT_EQ(FittingSamplesPerScreen(c.samples), c.count);
  }
}

TEST(GraphZoomPlan, TheReferenceIsTypedAsTheShortestDecimal) {
  EXPECT_EQ(ReferenceText(1.418f), "1.418");
  EXPECT_EQ(ReferenceText(1.5f), "1.5");
  EXPECT_EQ(ReferenceText(0.0f), "0");
  EXPECT_EQ(ReferenceText(-0.25f), "-0.25");
}

GraphWindowNotice Shown(int samplesPerScreen, int windowStart) {
  GraphWindowNotice notice;
  notice.typedName = "LONG5000";
  notice.samplesPerScreen = samplesPerScreen;
  notice.windowStart = windowStart;
  notice.lineCount = kLines;
  return notice;
}

GraphZoom ProgramsZoom() {
  ZoomPlan plan;
  plan.neighbourCount = [](int count, int steps) { return NeighbourSamplesPerScreen(count, steps); };
  plan.keys = [](const ZoomView&) { return std::vector<KeyGroup>{}; };
  for (const GraphScale scale : ScalesAroundReference()) plan.fineScales.push_back(static_cast<int>(scale));
  plan.fineReference = [](double volts) { return ToTheMillivolt(volts); };
  plan.fittingCount = [](int samples) { return FittingSamplesPerScreen(samples); };
  return GraphZoom(std::move(plan));
}

TEST(GraphZoomTest, ZoomKeepsTheWindowsStartAndBackGoesThroughTheViews) {
  GraphZoom zoom = ProgramsZoom();
  EXPECT_EQ(zoom.Zoom(1), std::nullopt);  // no graph
  EXPECT_EQ(zoom.Back(), std::nullopt);
  zoom.WindowShown(Shown(500, 1000));
  const ZoomView first = *zoom.shown();
  std::optional<ZoomView> in = zoom.Zoom(1);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->samplesPerScreen, 250);
  EXPECT_EQ(in->windowStart, 1000);
  EXPECT_EQ(in->typedName, "LONG5000");
  zoom.WindowShown(Shown(250, 1000));
  zoom.WindowShown(Shown(250, 1100));  // moved on the zoomed graph
  in = zoom.Zoom(1);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->samplesPerScreen, 100);
  EXPECT_EQ(in->windowStart, 1100);
  zoom.WindowShown(Shown(100, 1100));
  EXPECT_EQ(zoom.Zoom(-2), std::optional<ZoomView>(ZoomViewOf(Shown(500, 1100))));
  zoom.WindowShown(Shown(500, 1100));
  // Back: the view before each zoom, the last first.
  EXPECT_EQ(zoom.Back(), std::optional<ZoomView>(ZoomViewOf(Shown(100, 1100))));
  EXPECT_EQ(zoom.Back(), std::optional<ZoomView>(ZoomViewOf(Shown(250, 1100))));
  EXPECT_EQ(zoom.Back(), std::optional<ZoomView>(first));
  EXPECT_EQ(zoom.Back(), std::nullopt);
}

TEST(GraphZoomTest, PastTheMenusEndsNothingChanges) {
  GraphZoom zoom = ProgramsZoom();
  zoom.WindowShown(Shown(500, 0));
  EXPECT_EQ(zoom.Zoom(-1), std::nullopt);
  EXPECT_EQ(zoom.Back(), std::nullopt);  // a refused zoom leaves no view behind
  zoom.WindowShown(Shown(25, 0));
  EXPECT_EQ(zoom.Zoom(1), std::nullopt);
}

TEST(GraphZoomTest, TheCursorsSampleStaysShown) {
  GraphZoom zoom = ProgramsZoom();
  zoom.WindowShown(Shown(500, 1000));
  // Samples 1000 to 1248 are shown at 250: 1100 is, so the start stays.
  EXPECT_EQ(zoom.Zoom(1, 1100)->windowStart, 1000);
  // 1400 is not: the window is centred on it.
  EXPECT_EQ(zoom.Zoom(1, 1400)->windowStart, 1275);
  zoom.WindowShown(Shown(500, 0));
  EXPECT_EQ(zoom.Zoom(2, 10)->windowStart, 0);  // held near the start: never before it
}

TEST(GraphZoomTest, TheFineScalesInTurnThenTheUsersScale) {
  GraphZoom zoom = ProgramsZoom();
  EXPECT_EQ(zoom.Fine(1.418), std::nullopt);  // no graph
  zoom.WindowShown(Shown(250, 1000));
  EXPECT_EQ(zoom.Fine(std::nullopt), std::nullopt);  // no value read to centre on
  std::optional<ZoomView> fine = zoom.Fine(1.41849);
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->scale, static_cast<int>(GraphScale::kTenMillivolt));
  EXPECT_EQ(ReferenceText(fine->referenceVoltage), "1.418");  // to the millivolt
  EXPECT_EQ(fine->samplesPerScreen, 250);
  EXPECT_EQ(fine->windowStart, 1000);
  zoom.WindowShown([&] {
    GraphWindowNotice notice = Shown(250, 1000);
    notice.scale = fine->scale;
    notice.referenceVoltage = fine->referenceVoltage;
    return notice;
  }());
  // Pressed again: the finer scale around the same reference, whatever is read now.
  std::optional<ZoomView> finer = zoom.Fine(2.0);
  ASSERT_TRUE(finer);
  EXPECT_EQ(finer->scale, static_cast<int>(GraphScale::kOneMillivolt));
  EXPECT_EQ(finer->referenceVoltage, fine->referenceVoltage);
  GraphWindowNotice shownFiner = Shown(250, 1000);
  shownFiner.scale = finer->scale;
  shownFiner.referenceVoltage = finer->referenceVoltage;
  zoom.WindowShown(shownFiner);
  // A third time: the user's own scale.
  std::optional<ZoomView> own = zoom.Fine(2.0);
  ASSERT_TRUE(own);
  EXPECT_EQ(*own, ZoomViewOf(Shown(250, 1000)));
  zoom.WindowShown(Shown(250, 1000));
  // And Back goes through them as through zooms.
  EXPECT_EQ(zoom.Back(), std::optional<ZoomView>(ZoomViewOf(shownFiner)));
}

TEST(GraphZoomPlan, TheFineScalesAreTheScaleMenus) {
  EXPECT_EQ(ScalesAroundReference(), (std::vector<GraphScale>{GraphScale::kTenMillivolt, GraphScale::kOneMillivolt}));
  const ScaleMenuEntry reversed[] = {kScaleMenuEntries[2], kScaleMenuEntries[0], kScaleMenuEntries[1]};
  SetUpMenus menus;
  menus.scaleMenu = reversed;
  EXPECT_EQ(ScalesAroundReference(menus),
            (std::vector<GraphScale>{GraphScale::kOneMillivolt, GraphScale::kTenMillivolt}));
}

TEST(GraphZoomTest, ADraggedStretchStartsTheWindow) {
  GraphZoom zoom = ProgramsZoom();
  EXPECT_EQ(zoom.ZoomToStretch(1000, 1200), std::nullopt);  // no graph
  zoom.WindowShown(Shown(500, 1000));
  const std::optional<ZoomView> view = zoom.ZoomToStretch(1200, 1000);  // dragged leftwards
  ASSERT_TRUE(view);
  EXPECT_EQ(view->samplesPerScreen, 250);
  EXPECT_EQ(view->windowStart, 1000);
  EXPECT_EQ(zoom.Back(), std::optional<ZoomView>(ZoomViewOf(Shown(500, 1000))));
}

TEST(GraphZoomTest, LeavingTheGraphForgetsTheViews) {
  GraphZoom zoom = ProgramsZoom();
  zoom.WindowShown(Shown(500, 1000));
  ASSERT_TRUE(zoom.Zoom(1));
  zoom.GraphLeft();
  EXPECT_EQ(zoom.Back(), std::nullopt);
  EXPECT_EQ(zoom.Zoom(1), std::nullopt);
}

}  // namespace
}  // namespace kov
