// Whole graph screens, text by text and pixel by pixel, for graphs of every kind: the screen the
// program draws is compared with one drawn step by step on a second machine from what the
// graph screen should show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/Machine.h"
#include "screen/ScreenServices.h"
#include "tests/support/FakeHost.h"
#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"

namespace kov::tests {
namespace {

enum class Range { k2, k20, kNeither };  // how the automatic scale reads the range text

struct Case {
  const char* what = "";
  Recording recording{};
  std::vector<std::string> cycle{};  // sample texts, exact in binary, and so are their thousandfolds
  GraphSetup setup{};
  Range range = Range::k2;
  int referenceMillivolts = 0;  // what the reference takes off an integer millivolt value
  ScreenValues values{};
};

// The rows of entries 0 to lineCount in whole numbers: header fields 13 and 14 hold no number.
std::vector<int> EntryRows(const Case& c, int lineCount) {
  std::vector<int> rows(lineCount + 1, 0);
  for (int e = 1; e <= lineCount; ++e) {
    const int m = e <= 14 ? 0 : static_cast<int>(std::floor(std::stod(c.recording.samples[e - 15]) * 1000.0));
    const int r = m - c.referenceMillivolts;
    int centre = 224, offset = 0;
    switch (c.setup.scale) {
      case 1:
        centre = 424;
        offset = c.range == Range::k2 ? r / 5 : c.range == Range::k20 ? r / 50 : 0;
        break;
      case 2: offset = r / 5; break;
      case 3: offset = 2 * r; break;
    }
    rows[e] = centre - offset == 424 ? 426 : centre - offset;
  }
  return rows;
}

void DrawText(ScreenServices& s, const GraphText& t) {
  if (!t.kit) {
    s.SetCursor(60, t.x);
    s.SetForeground(t.fg);
    s.PrintText(t.text);
    return;
  }
  Kit& kit = s.kit();
  kit.KitGraphicsColour(kit.KitMakeAttribute(t.fg, 0));
  if (t.font == 14) {
    kit.KitFont14();
  } else {
    kit.KitFont8();
  }
  kit.KitGraphicsText(t.text, t.x, t.y, t.mode);
}

// The graph screen drawn in its order: frames, texts, cleared plot area and grid, the file name,
// the recoloured frame, then the trace up to the file's last entry.
void DrawExpectedScreen(ScreenServices& s, const std::vector<GraphText>& texts, const std::vector<int>& rows,
                        int samplesPerScreen, int firstEntry = 14) {
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  s.FillRectangle(0, 0, 639, 451, 0);
  s.DrawRectangle(0, 0, 639, 470, 3);
  s.SetViewport(72, 24, 570, 424, 0, 15);
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) DrawText(s, texts[i]);
  s.ClearViewport();
  for (int i = 1; i <= 220; ++i) s.DrawLine(72, 2 * i, 572, 2 * i, i >= 12 && i <= 202 && i % 10 == 2 ? 7 : 8);
  for (int i = 1; i <= 24; ++i) s.DrawLine(71 + 20 * i, 24, 71 + 20 * i, 424, 7);
  DrawText(s, texts.back());
  s.SetPalette(15, 15, 30, 50);
  const int step = PixelStepFor(samplesPerScreen);
  const int lastEntry = static_cast<int>(rows.size()) - 1;
  for (int u = firstEntry; u <= firstEntry + samplesPerScreen && u <= lastEntry; ++u) {
    s.DrawLine(71 + (u - firstEntry) * step, rows[u - 1], 71 + (u - firstEntry + 1) * step, rows[u], 14);
  }
}

::testing::AssertionResult SamePixels(const Shot& shot, const Canvas& canvas) {
  return PixelsMatch(shot, canvas, 0, 0, 639, 479);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    Case c{.what = "a Fast file in scale 2, 25 a screen"};
    c.recording.count = 60;
    c.recording.caption = "Cell drift";
    c.recording.range = "Range:  2";
    c.cycle = {"1.000", "0.500", "1.500", "0.250", "1.750", "0.750", "1.250"};
    c.setup = {.scale = 2, .reference = "1.5", .samplesPerScreen = 25};
    c.range = Range::k2;
    c.referenceMillivolts = 1500;
    c.values = {.sampleTime = " .0001",
                .period = " .003",
                .labels = &kOneVolt,
                .headerCaption = "Cell drift",
                .count = " 60",
                .samplesPerDivision = " 1",
                .rangeCaption = "0-2 v0lts",
                .reference = " 1.5",
                .window = " 0 - 25",
                .fileName = "RUN1"};
    cases.push_back(c);
  }
  {
    Case c{.what = "a Timed file in scale 1 on the 20 V range, 250 a screen"};
    c.recording.fast = false;
    c.recording.count = 300;  // 299 samples
    c.recording.caption = "Battery discharge";
    c.recording.range = "Range: 20";
    c.cycle = {"10", "5", "15", "2.5", "17.5", "7.5", "12.5", "20", "0.125"};
    c.setup = {.scale = 1, .name = "TIMED", .samplesPerScreen = 250};
    c.range = Range::k20;
    c.values = {.fast = false,
                .labels = &k0To20V,
                .headerCaption = "Battery discharge",
                .count = " 300",
                .samplesPerDivision = " 10",
                .rangeCaption = "0-20 volts",
                .reference = " 0",
                .window = " 0 - 250",
                .fileName = "TIMED"};
    cases.push_back(c);
  }
  {
    // Number texts longer than their places: the sample time is cut after 8 characters, and
    // the reference shows its first 7 only, the screen's edge taking the rest.
    Case c{.what = "a Fast file in scale 3, 500 a screen"};
    c.recording.count = 520;
    c.recording.caption = "Reference cell";
    c.recording.range = "Range: 20";
    c.recording.sampleTime = "0.00012345";
    c.recording.period = "12.345678";
    c.cycle = {"1.2421875", "1.2578125", "1.234375", "1.250", "1.125"};
    c.setup = {.scale = 3, .reference = "1.234567", .name = "FINE", .samplesPerScreen = 500};
    c.referenceMillivolts = 1235;  // 1234.567 in single precision
    c.values = {.sampleTime = " .000123",
                .period = " 12.34568",
                .labels = &kTenthVolt,
                .headerCaption = "Reference cell",
                .count = " 520",
                .samplesPerDivision = " 20",
                .rangeCaption = "0-20 volts",
                .reference = " 1.234567",
                .window = " 0 - 500",
                .fileName = "FINE"};
    cases.push_back(c);
  }
  {
    // The first graph of a run: no earlier caption to show, no label set, every row hidden.
    Case c{.what = "scale 1 on a range it knows neither way, 100 a screen"};
    c.recording.count = 120;
    c.recording.range = "Range: 5";
    c.cycle = {"1.000", "0.500", "1.500"};
    c.setup = {.scale = 1, .samplesPerScreen = 100};
    c.range = Range::kNeither;
    c.values = {.sampleTime = " .0001",
                .period = " .003",
                .headerCaption = "Test recording",
                .count = " 120",
                .samplesPerDivision = " 4",
                .rangeCaption = "",
                .reference = " 0",
                .window = " 0 - 100",
                .fileName = "RUN1"};
    cases.push_back(c);
  }
  {
    // The last two characters read as -2: the one-volt labels, but no caption.
    Case c{.what = "scale 2 on a range ending in minus 2, 50 a screen"};
    c.recording.count = 80;
    c.recording.range = "Range: -2";
    c.cycle = {"1.000", "0.500", "1.500", "0.250", "1.750"};
    c.setup = {.scale = 2, .reference = "1", .samplesPerScreen = 50};
    c.range = Range::k2;
    c.referenceMillivolts = 1000;
    c.values = {.sampleTime = " .0001",
                .period = " .003",
                .labels = &kOneVolt,
                .headerCaption = "Test recording",
                .count = " 80",
                .samplesPerDivision = " 2",
                .rangeCaption = "",
                .reference = " 1",
                .window = " 0 - 50",
                .fileName = "RUN1"};
    cases.push_back(c);
  }
  {
    // It ends in 2 for the automatic scale; a file shorter than a screen ends the trace early.
    Case c{.what = "scale 1 on a range ending in minus 2, a short file"};
    c.recording.count = 30;
    c.recording.range = "Range: -2";
    c.cycle = {"1.000", "0.500", "1.500", "0.250", "1.750", "0.750", "1.250"};
    c.setup = {.scale = 1, .samplesPerScreen = 500};
    c.range = Range::k2;
    c.values = {.sampleTime = " .0001",
                .period = " .003",
                .labels = &k0To2V,
                .headerCaption = "Test recording",
                .count = " 30",
                .samplesPerDivision = " 20",
                .rangeCaption = "0-2 volts",
                .reference = " 0",
                .window = " 0 - 500",
                .fileName = "RUN1"};
    cases.push_back(c);
  }
  return cases;
}

TEST(GraphScreenPixels, EveryTextAndEveryPixelOfEachKindOfGraph) {
  for (Case c : Cases()) {
    SCOPED_TRACE(c.what);
    const int sampleFields = c.recording.fast ? c.recording.count : c.recording.count - 1;
    c.recording.samples = Cycle(c.cycle, sampleFields);
    Scenario scenario;
    ScenarioResult result = RunGraph(scenario, c.recording, c.setup);
    const Shot& shot = result.shot("graph");
    ASSERT_EQ(shot.mode, 12);

    const std::vector<GraphText> texts = ExpectedScreenTexts(c.values);
    EXPECT_EQ(shot.drawn, TextLines(texts));
    // The 79 characters of the legend leave the hidden cursor in the last column of row 60.
    EXPECT_EQ(shot.cursorRow, 60);
    EXPECT_EQ(shot.cursorColumn, 80);
    EXPECT_FALSE(shot.cursorShown);

    FakeHost host;
    Machine expected(host);
    DrawExpectedScreen(expected.services(), texts, EntryRows(c, 14 + sampleFields), c.setup.samplesPerScreen);
    const Canvas& canvas = expected.display().canvas;
    EXPECT_TRUE(SamePixels(shot, canvas));
    for (int colour = 0; colour < 16; ++colour) {
      const auto& e = canvas.CurrentPalette()[colour];
      EXPECT_EQ(shot.paletteEntries.at(colour),
                std::to_string(e.red) + "," + std::to_string(e.green) + "," + std::to_string(e.blue))
          << colour;
    }

    if (c.values.reference.size() > 7) {
      // The eighth character would start at x = 637: no light red there, but in the seventh cell.
      int seventh = 0;
      for (int y = 455; y < 469; ++y) {
        for (int x = 637; x < 639; ++x) EXPECT_NE(shot.Pixel(x, y), 12) << x << ", " << y;
        for (int x = 629; x < 637; ++x) seventh += shot.Pixel(x, y) == 12;
      }
      EXPECT_GT(seventh, 0);
    }
  }
}

TEST(GraphScreenPixels, AMovedWindowRedrawsThePlotAreaAndItsTextOnly) {
  Case c = Cases().front();  // Fast, scale 2, 25 a screen
  c.recording.samples = Cycle(c.cycle, c.recording.count);
  Scenario scenario;
  scenario.AddFile(c.setup.name + ".KOV", RecordingFile(c.recording));
  // A screen on, then a division on: the window starts at entry 40.
  ScenarioResult result = scenario.Run(KeysToGraph(c.setup) + "key PgDn Right\nshot moved\n");
  const Shot& shot = result.shot("moved");
  ASSERT_EQ(shot.mode, 12);
  EXPECT_EQ(result.Count("beep"), 0);

  // Each move clears the window text's place and writes the new one; nothing else is drawn again.
  const std::vector<GraphText> texts = ExpectedScreenTexts(c.values);
  const GraphText blanks = KitText(547, 442, 7, 1, 14, "           ");
  const GraphText window = KitText(547, 442, 14, 1, 14, " 26 - 51");
  std::vector<std::string> lines = TextLines(texts);
  for (const GraphText& t : {blanks, KitText(547, 442, 14, 1, 14, " 25 - 50"), blanks, window}) {
    lines.push_back(t.Line());
  }
  EXPECT_EQ(shot.drawn, lines);

  FakeHost host;
  Machine expected(host);
  DrawExpectedScreen(expected.services(), texts, EntryRows(c, 14 + c.recording.count), c.setup.samplesPerScreen, 40);
  DrawText(expected.services(), blanks);
  DrawText(expected.services(), window);
  EXPECT_TRUE(SamePixels(shot, expected.display().canvas));
}

}  // namespace
}  // namespace kov::tests
