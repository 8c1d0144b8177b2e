// The graph screen, its trace and its key loop, driven through the whole program.
#include <gtest/gtest.h>

#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

// Runs the whole program on made-up recordings and checks the graph screen through the shots it
// takes. Scripted keys lead to the graph, and each named shot holds the log of drawn texts, the
// pixels, the palette and the cursor. The helpers below build lines in the format of that log, so
// texts are compared as exact strings, while the trace is compared with a plot area computed from
// expected rows and a pixel step. Later tests press keys on the graph, load recordings that cannot
// be plotted, and draw several graphs in one run to see what carries over.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The order is position, colour, a fixed 0, mode, font, text: KitLine(4, 455, 7, 2, 14, "File
// name: ") gives `text 4 455 7 0 2 14 "File name: "`. The searches for " 7 0 2 8 " further down
// depend on this order and spacing.
std::string KitLine(int x, int y, int fg, int mode, int font, const std::string& text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(fg) + " 0 " +
         std::to_string(mode) + " " + std::to_string(font) + " " + Quoted(text);
}

// Row 60 is built in, because the key legend is the only text these tests expect through the print
// path.
std::string PrintLine(int column, int fg, const std::string& text) {
  return "print 60 " + std::to_string(column) + " " + std::to_string(fg) + " " + Quoted(text);
}

std::vector<std::string> LabelLines(const LabelSet& set) { return TextLines(LabelTexts(set)); }

// `lines` stand in `drawn` in this order, one after the other.
::testing::AssertionResult DrawnInSequence(const Shot& shot, const std::vector<std::string>& lines) {
  // std::search wants one unbroken run, so a foreign line in the middle of a label set fails the
  // check just as a missing line does.
  if (std::search(shot.drawn.begin(), shot.drawn.end(), lines.begin(), lines.end()) != shot.drawn.end()) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << "these lines are not drawn one after the other:";
  for (const std::string& line : lines) failure << "\n  " << line;
  return failure;
}

TEST(GraphScreen, EveryTextOfAFastScaleTwoGraphInDrawingOrder) {
  Recording recording = CyclingRecording(60);
  recording.caption = "Cell drift";
  recording.range = "Range:  2";
  Scenario scenario;
  ScenarioResult result = RunGraph(scenario, recording, {.scale = 2, .reference = "1.5", .samplesPerScreen = 25});
  const Shot& shot = result.shot("graph");
  // A recording that cannot be shown leaves a text screen of mode 0, so the test stops here
  // instead of comparing pixels of the wrong screen.
  ASSERT_EQ(shot.mode, 12);

  // The whole log is compared for equality at the end, so an extra, missing or swapped text fails.
  // The order is title and time texts, the label set, then the information lines.
  std::vector<std::string> expected = {
      KitLine(240, 2, 10, 2, 14, "KOVALENTOMETER GRAPH"),
      KitLine(5, 6, 11, 2, 8, "S/S time (sec): .0001"),
      KitLine(425, 6, 11, 2, 8, "T/S period (sec): .003"),
  };
  for (const std::string& line : LabelLines(kOneVolt)) expected.push_back(line);
  // Blanks at x = 547 clear the place of the window text before " 0 - 25" is written there. The
  // legend pieces join without gaps: the 36 characters starting in column 3 end in column 38, so
  // the left arrow stands in 39. "Samples/div" is 1 because 25 samples share the 25 divisions of
  // 20 pixels across the 500-pixel plot.
  const std::vector<std::string> information = {
      KitLine(4, 442, 7, 2, 14, "Total number of samples:"),
      KitLine(270, 442, 7, 2, 14, "Samples/div:"),
      KitLine(407, 442, 7, 1, 14, "Samples displayed: "),
      KitLine(547, 442, 7, 1, 14, "           "),
      KitLine(147, 427, 7, 2, 14, "Cell drift"),
      KitLine(4, 455, 7, 2, 14, "File name: "),
      KitLine(170, 455, 7, 2, 14, "Measurement range: "),
      KitLine(410, 455, 7, 2, 14, "Relative/null voltage: "),
      KitLine(190, 442, 12, 2, 14, " 60"),
      KitLine(361, 442, 12, 2, 14, " 1"),
      KitLine(316, 455, 12, 2, 14, "0-2 v0lts"),
      KitLine(581, 455, 12, 2, 14, " 1.5"),
      KitLine(547, 442, 14, 1, 14, " 0 - 25"),
      PrintLine(1, 7, "<"),
      PrintLine(2, 11, "Q"),
      PrintLine(3, 7, " = quit graph and return to menu>  <"),
      PrintLine(39, 11, "\u2190"),
      PrintLine(40, 7, " = down sample> <"),
      PrintLine(57, 11, "\u2192"),
      PrintLine(58, 7, " = up sample> "),
      PrintLine(72, 10, "   v2.00"),
      KitLine(88, 455, 12, 2, 14, "RUN1"),
  };
  expected.insert(expected.end(), information.begin(), information.end());
  EXPECT_EQ(shot.drawn, expected);
  EXPECT_EQ(shot.paletteEntries.at(15), "15,30,50");
  EXPECT_EQ(shot.cursorRow, 60);
  EXPECT_FALSE(shot.cursorShown);
}

TEST(GraphScreen, TimedFileShowsOnlyTheTitleAtTheTop) {
  Recording recording;
  recording.fast = false;
  // A Timed file holds one sample fewer than it announces: 40 here means 39 samples, yet the
  // screen shows the announced 40.
  recording.count = 40;
  recording.samples = CyclingSamples(39);
  Scenario scenario;
  ScenarioResult result = RunGraph(scenario, recording, {.scale = 1});
  const Shot& shot = result.shot("graph");
  ASSERT_EQ(shot.mode, 12);
  ASSERT_FALSE(shot.drawn.empty());
  EXPECT_EQ(shot.drawn[0], KitLine(240, 2, 10, 2, 14, "KOVALENTOMETER GRAPH"));
  // A scale label as the second text proves that no time text was drawn between the title and the
  // labels.
  EXPECT_EQ(shot.drawn[1], KitLine(584, 22, 7, 2, 8, "2.0"));
  // "sec)" occurs in both the sample time and the period heading, so one search rules out both.
  for (const std::string& line : shot.drawn) EXPECT_EQ(line.find("sec)"), std::string::npos) << line;
  // Nothing is drawn at the top of the screen beside the title.
  for (int y = 1; y < 22; ++y) {
    // Columns 0 and 639 and row 0 are left out because the cyan outline runs there; the rows stop
    // at 21 because the first label starts at 22.
    for (int x = 1; x < 639; ++x) {
      // The title's own box: 20 characters of 8 pixels from x = 240, 14 rows from y = 2.
      if (x >= 240 && x < 240 + 20 * 8 && y >= 2 && y < 16) continue;
      ASSERT_EQ(shot.Pixel(x, y), 0) << x << ", " << y;
    }
  }
  EXPECT_TRUE(Drew(shot, KitLine(190, 442, 12, 2, 14, " 40")));
}

// Only scale 1 picks its labels by the range. Scales 2 and 3 keep their one set for both ranges,
// and just the caption changes.
TEST(GraphScreen, RangeCaptionAndLabelSetOfEachScale) {
  struct Case {
    int scale;
    const char* range;
    const LabelSet* labels;
    const char* caption;
  } cases[] = {
      {1, "Range: 2", &k0To2V, "0-2 volts"},     {1, "Range: 20", &k0To20V, "0-20 volts"},
      {2, "Range: 20", &kOneVolt, "0-20 volts"}, {2, "Range: 2", &kOneVolt, "0-2 v0lts"},
      {3, "Range: 2", &kTenthVolt, "0-2 volts"}, {3, "Range: 20", &kTenthVolt, "0-20 volts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + c.range);
    Recording recording = CyclingRecording(30);
    recording.range = c.range;
    Scenario scenario;
    ScenarioResult result =
        RunGraph(scenario, recording, {.scale = c.scale, .reference = "1", .samplesPerScreen = 100});
    const Shot& shot = result.shot("graph");
    ASSERT_EQ(shot.mode, 12);
    EXPECT_TRUE(DrawnInSequence(shot, LabelLines(*c.labels)));
    EXPECT_TRUE(Drew(shot, KitLine(316, 455, 12, 2, 14, c.caption)));
    // 100 samples over 25 divisions make 4 per division.
    EXPECT_TRUE(Drew(shot, KitLine(361, 442, 12, 2, 14, " 4")));
    EXPECT_TRUE(Drew(shot, KitLine(547, 442, 14, 1, 14, " 0 - 100")));
    // One label set only: a 20 V range is not also taken for the 2 V one.
    int labelTexts = 0;
    // Counts the lines in colour 7, mode 2 and font 8, which on this screen are the scale labels:
    // the time texts have colour 11 and the information lines font 14. A second set drawn over the
    // first would push the count past 42.
    for (const std::string& line : shot.drawn) labelTexts += line.find(" 7 0 2 8 ") != std::string::npos;
    EXPECT_EQ(labelTexts, 42);
  }
}

TEST(GraphScreen, FrameOutlineAndGridOnTheDumpedPicture) {
  // A Timed file announcing one sample has none: the grid stands alone.
  Recording recording;
  recording.fast = false;
  recording.count = 1;
  Scenario scenario;
  ScenarioResult result = RunGraph(scenario, recording, {.scale = 1});
  const Shot& shot = result.shot("graph");
  ASSERT_EQ(shot.mode, 12);
  EXPECT_EQ(shot.paletteEntries.at(15), "15,30,50");
  EXPECT_EQ(shot.image.palette[15].red, 15);
  EXPECT_EQ(shot.image.palette[15].green, 30);
  EXPECT_EQ(shot.image.palette[15].blue, 50);

  // The frame lies one pixel outside the plot area, which spans x 72 to 570 and y 24 to 424.
  for (int y = 23; y <= 425; ++y) {
    EXPECT_EQ(shot.Pixel(71, y), 15) << y;
    EXPECT_EQ(shot.Pixel(571, y), 15) << y;
  }
  for (int x = 71; x <= 571; ++x) {
    EXPECT_EQ(shot.Pixel(x, 23), 15) << x;
    EXPECT_EQ(shot.Pixel(x, 425), 15) << x;
  }
  // The outline of the whole screen in cyan, where no text covers it.
  for (int y = 0; y <= 470; y += 10) {
    EXPECT_EQ(shot.Pixel(0, y), 3) << y;
    EXPECT_EQ(shot.Pixel(639, y), 3) << y;
  }
  EXPECT_EQ(shot.Pixel(0, 470), 3);
  // Only stretches of the outline that no text touches are sampled.
  for (int x = 180; x <= 230; ++x) EXPECT_EQ(shot.Pixel(x, 0), 3) << x;
  for (int x = 100; x <= 600; x += 50) EXPECT_EQ(shot.Pixel(x, 470), 3) << x;
  EXPECT_EQ(shot.Pixel(320, 471), 0);

  // Horizontal lines every other row: light grey majors at 24 + 20k (k = 0..19), dark grey
  // elsewhere, 424 included; the odd rows between them stay black.
  for (int y = 24; y <= 424; ++y) {
    const int x = 81;  // between two vertical lines
    int expected = 0;
    // Row 44 is 20 below 24 and so light grey, row 46 is dark grey. Row 424 would also fit the
    // step of 20, and the bound at 404 is what makes it dark.
    if (y % 2 == 0) expected = (y - 24) % 20 == 0 && y <= 404 ? 7 : 8;
    EXPECT_EQ(shot.Pixel(x, y), expected) << y;
  }
  EXPECT_EQ(shot.Pixel(300, 224), 7);
  EXPECT_EQ(shot.Pixel(300, 424), 8);
  EXPECT_EQ(shot.Pixel(570, 100), 8);
  // Vertical lines at 91, 111, ..., 551 from 24 to 424, over the horizontal ones.
  for (int i = 1; i <= 24; ++i) {
    const int x = 71 + 20 * i;
    // The odd rows 25, 101 and 423 carry no horizontal line, so grey there can only come from the
    // vertical one.
    for (int y : {24, 25, 100, 101, 224, 423, 424}) EXPECT_EQ(shot.Pixel(x, y), 7) << x << ", " << y;
    // The next column is black on an odd row, so the vertical line is one pixel wide.
    EXPECT_EQ(shot.Pixel(x + 1, 25), 0) << x;
  }
  // With no rows given, the expected plot area is the bare grid.
  EXPECT_TRUE(PlotAreaMatches(shot, ExpectedPlotArea({}, 20)));
}

TEST(Trace, VerticesAtEveryPixelStep) {
  for (int samplesPerScreen : {25, 100, 500}) {
    SCOPED_TRACE(samplesPerScreen);
    // 600 samples outnumber the widest window of 500, so the trace reaches the right edge in each
    // case.
    Recording recording = CyclingRecording(600);
    Scenario scenario;
    ScenarioResult result = RunGraph(scenario, recording, {.scale = 1, .samplesPerScreen = samplesPerScreen});
    const Shot& shot = result.shot("graph");
    ASSERT_EQ(shot.mode, 12);
    const int step = PixelStepFor(samplesPerScreen);
    // Entry 13 + j at x = 71 + j x step; the first sample, entry 15, two steps in.
    std::vector<int> rows;
    // The list runs one entry past the right frame column, because the last segment starts on that
    // column and heads for a point outside the plot area.
    for (int j = 0; j <= samplesPerScreen + 1; ++j) rows.push_back(CyclingRow(13 + j));
    // The first two vertices are header fields, not samples, and the vertex at j =
    // samplesPerScreen falls on the frame, which keeps its own colour; both ends are therefore
    // left out.
    for (int j = 2; j < samplesPerScreen; ++j) {
      EXPECT_EQ(shot.Pixel(71 + j * step, rows[j]), 14) << "vertex " << j;
    }
    EXPECT_TRUE(PlotAreaMatches(shot, ExpectedPlotArea(rows, step)));
    // Entry 13 + samplesPerScreen sits on the right frame column; nothing is drawn past it.
    for (int y = 23; y <= 425; ++y) EXPECT_EQ(shot.Pixel(571, y), 15) << y;
    for (int x = 572; x <= 575; ++x) {
      for (int y = 24; y <= 424; ++y) ASSERT_NE(shot.Pixel(x, y), 14) << x << ", " << y;
    }
  }
}

TEST(Trace, RowsOfTheScalesOnTheGraph) {
  // `rows` starts with two header entries, then has one row per sample, so 4 samples give 6 rows.
  // Scale 1 counts up from row 424, one row per 5 mV on the 2 V range and per 50 mV on the 20 V
  // range: 5.0 V gives 5000 / 50 = 100, row 324. Scale 2 is centred on 224 with 5 mV a row, scale
  // 3 on 224 with two rows per mV: 1.449 V against 1.5 V is -51 mV, row 326. A result of exactly
  // 424 becomes 426, below the visible area.
  struct Case {
    int scale;
    const char* reference;
    const char* range;
    std::vector<std::string> samples;
    std::vector<int> rows;  // entries 13 to 13 + samples
  } cases[] = {
      {1, "", "Range: 2", {"1.000", "0.004", "2.000", "0.005"}, {426, 426, 224, 426, 24, 423}},
      {1, "", "Range: 20", {"10.000", "0.049", "20", "5.0"}, {426, 426, 224, 426, 24, 324}},
      {1, "", "Range: 5", {"1.000", "0.004", "2.000", "10"}, {426, 426, 426, 426, 426, 426}},
      // -7 mV truncates to one row below the centre.
      {2, "1.5", "Range: 2", {"1.750", "0.500", "1.5", "1.493"}, {524, 524, 174, 426, 224, 225}},
      // 1.4000001 is exactly 100 mV below the reference: row 424, moved to 426.
      {3, "1.5", "Range: 2", {"1.550", "1.449", "1.4000001", "1.600"}, {3224, 3224, 124, 326, 426, 24}},
      // Entered as 1.2, the reference lies slightly above 1.2, and 1.200 reads as 1199 mV.
      {3, "1.2", "Range: 2", {"1.200", "1.201", "1.195", "1.205"}, {2624, 2624, 226, 222, 234, 214}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + c.range + " " + c.reference);
    Recording recording;
    recording.count = static_cast<int>(c.samples.size());
    recording.range = c.range;
    // Fields 13 and 14 are plotted as the first two vertices. Left empty they count as 0 V, so in
    // scale 2 with reference 1.5 they land on 224 + 1500 / 5 = 524.
    recording.field13 = "";
    recording.field14 = "";
    recording.samples = c.samples;
    Scenario scenario;
    ScenarioResult result = RunGraph(scenario, recording, {.scale = c.scale, .reference = c.reference});
    const Shot& shot = result.shot("graph");
    ASSERT_EQ(shot.mode, 12);
    EXPECT_TRUE(PlotAreaMatches(shot, ExpectedPlotArea(c.rows, 20)));
  }
}

TEST(GraphKeys, QAndqReturnToTheMainMenuWithTheReferenceBackAtZero) {
  for (const char* quit : {"q", "Q"}) {
    SCOPED_TRACE(quit);
    Recording recording = CyclingRecording(30);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(recording));
    // A scale "2" graph with 1.5, then a scale "1" graph: it shows the reference in force.
    std::string script = KeysToGraph({.scale = 2, .reference = "1.5"}) + "shot graph\nkey " + quit + "\nshot main\n" +
                         KeysToGraph({.scale = 1}) + "shot second\n";
    ScenarioResult result = scenario.Run(script);
    EXPECT_TRUE(Drew(result.shot("graph"), KitLine(581, 455, 12, 2, 14, " 1.5")));
    EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
    EXPECT_TRUE(Drew(result.shot("second"), KitLine(581, 455, 12, 2, 14, " 0")));
    EXPECT_EQ(result.Count("beep"), 0);
  }
}

TEST(GraphKeys, EscInTheSamplesMenuKeepsTheReference) {
  Recording recording = CyclingRecording(30);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  std::string script =
      "key Right Enter\nkey Down Enter\ntype 1.5\nkey Enter\nkey Y\ntype RUN1\nkey Enter\nkey Y\n"
      "key Space\nkey Esc\nshot main\n" +
      KeysToGraph({.scale = 1}, /*fromExitCurrent=*/false) + "shot graph\n";
  ScenarioResult result = scenario.Run(script);
  const Shot& main = result.shot("main");
  ASSERT_EQ(main.mode, 0);
  EXPECT_TRUE(main.AllAttr(1, 9, 1, 30, 0x70));
  const Shot& graph = result.shot("graph");
  EXPECT_TRUE(Drew(graph, KitLine(581, 455, 12, 2, 14, " 1.5")));
  // The automatic scale measures from the reference in force: 1.750 is 250 mV above it, on row
  // 374; 1.500 sits on the baseline, moved to the hidden row; the header fields lie 1.5 V below.
  const int cycleRows[] = {524, 624, 426, 674, 374, 574, 474};
  // The header fields count as 0 V, so they lie at 424 + 1500 / 5 = 724. With the 25 samples that
  // follow they make the 27 entries a screen of 25 draws.
  std::vector<int> rows = {724, 724};
  for (int i = 0; i < 25; ++i) rows.push_back(cycleRows[i % 7]);
  EXPECT_TRUE(PlotAreaMatches(graph, ExpectedPlotArea(rows, 20)));
}

TEST(GraphKeys, EveryOtherKeyLeavesTheGraphUnchanged) {
  // 80 samples are more than one screen, so a key that wrongly moved the window would have
  // somewhere to go and would change the picture.
  Recording recording = CyclingRecording(80);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  const char* keys[] = {"Esc",    "Enter", "Up",  "Down", "Tab",       "Space",      "Backspace",
                        "F1",     "F10",   "Ins", "Del",  "Ctrl+Left", "Ctrl+Right", "Ctrl+End",
                        "Ctrl+C", "x",     "1",   "w",    "{"};
  std::string script = KeysToGraph({.scale = 1}) + "shot before\n";
  // The counter names the shots; the checking loop starts again from 0 and walks the same array,
  // so shot and key stay paired.
  int n = 0;
  for (const char* key : keys) script += std::string("key ") + key + "\nshot after" + std::to_string(n++) + "\n";
  ScenarioResult result = scenario.Run(script + "key q\nshot main\n");
  const Shot& before = result.shot("before");
  ASSERT_EQ(before.mode, 12);
  n = 0;
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(SameScreen(result.shot("after" + std::to_string(n++)), before));
  }
  EXPECT_EQ(result.Count("beep"), 0);
  // The graph must still answer to q after all the ignored keys.
  EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
}

TEST(GraphKeys, AQuitTypedAheadLeavesOnceTheTraceIsDrawn) {
  Recording recording = CyclingRecording(30);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  // No shot separates the graph from the keys, so x and q are already waiting while it is drawn; x
  // must be dropped without swallowing the q behind it.
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1}) + "key x q\nshot main\n");
  EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
}

// The limit in the numeric cases is the 16-bit range, -32768 to 32767, met at a different step
// each time. 32.768 V is already 32768 mV. 30 V against -5 V differs by 35000 mV. In scale 3, 18 V
// against 1.5 V is 16500 mV, doubled to 33000. -16.3 V doubles to -32600, which still fits, but
// the row 224 + 32600 = 32824 does not.
TEST(GraphFailures, EndOnTheMissingFileScreenWithNothingDrawn) {
  struct Case {
    const char* what;
    int scale;
    const char* reference;
    int count;
    std::vector<std::string> samples;
  } cases[] = {
      {"ends before the announced count", 1, "", 30, CyclingSamples(20)},
      {"a value beyond 32.767 V", 1, "", 3, {"1.0", "32.768", "1.0"}},
      {"a difference beyond 16 bits", 2, "-5", 3, {"1.0", "30", "1.0"}},
      {"a row beyond 16 bits in scale 3", 3, "1.5", 3, {"1.0", "18", "1.0"}},
      {"below the lowest row of scale 3", 3, "0", 3, {"1.0", "-16.3", "1.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording recording;
    recording.count = c.count;
    recording.samples = c.samples;
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(recording));
    ScenarioResult result =
        scenario.Run(KeysToGraph({.scale = c.scale, .reference = c.reference}) + "shot missing\nwait 5\nshot main\n");
    const Shot& missing = result.shot("missing");
    // Mode 0 shows that the program ended on a text screen and not on a half-drawn graph.
    ASSERT_EQ(missing.mode, 0);
    EXPECT_TRUE(IsMissingFileBox(missing, "RUN1.KOV"));
    EXPECT_EQ(result.Count("beep"), 1);
    EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
  }
}

TEST(RangeCaption, AnUnmatchedRangeShowsNoCaptionOfAnEarlierGraph) {
  Recording matched = CyclingRecording(30);
  // The second recording differs in its range alone, so any difference between the graphs comes
  // from that.
  Recording unmatched = matched;
  unmatched.range = "Range: 5";
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(matched));
  scenario.AddFile("RUN2.KOV", RecordingFile(unmatched));
  // Three graphs in one run: the first sets a caption, the other two have a range that matches
  // none, once in scale 2 and once in scale 1.
  ScenarioResult result =
      scenario.Run(KeysToGraph({.scale = 2, .reference = "1"}) + "shot first\nkey q\n" +
                   KeysToGraph({.scale = 2, .reference = "1", .name = "RUN2"}) + "shot fine\nkey q\n" +
                   KeysToGraph({.scale = 1, .name = "RUN2"}) + "shot automatic\n");
  EXPECT_TRUE(Drew(result.shot("first"), KitLine(316, 455, 12, 2, 14, "0-2 v0lts")));
  for (const char* name : {"fine", "automatic"}) {
    SCOPED_TRACE(name);
    const Shot& shot = result.shot(name);
    ASSERT_EQ(shot.mode, 12);
    for (const std::string& line : shot.drawn) EXPECT_EQ(line.find("olts"), std::string::npos) << line;
    // Nothing where the caption stands, after "Measurement range: ".
    for (int y = 455; y < 469; ++y)
      for (int x = 316; x < 400; ++x) ASSERT_EQ(shot.Pixel(x, y), 0) << x << ", " << y;
  }
  // Scale 2 draws its labels whatever the range says; only the caption is missing.
  EXPECT_TRUE(DrawnInSequence(result.shot("fine"), LabelLines(kOneVolt)));
  // The automatic scale knows no labels for this range.
  for (const std::string& line : result.shot("automatic").drawn) {
    EXPECT_EQ(line.find(" 7 0 2 8 "), std::string::npos) << line;
    // The quotes belong to the pattern, so it finds a text that is just V and not a word
    // containing the letter.
    EXPECT_EQ(line.find("\"V\""), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kov::tests
