// Moving the window of entries through a recording on the graph screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"

namespace kov::tests {
namespace {

// The rows a window starting at `firstEntry` joins: from the entry before it to the entry after
// its end, but no further than the file's last entry.
std::vector<int> WindowRows(int firstEntry, int samplesPerScreen, int lineCount) {
  // Holds samplesPerScreen + 2 rows when the file is long enough: a window of 25 from entry 14
  // joins entries 13 to 39, 27 rows. In a file of 24 entries it stops at entry 24, with 12 rows.
  std::vector<int> rows;
  for (int e = firstEntry - 1; e <= firstEntry + samplesPerScreen && e <= lineCount; ++e) rows.push_back(CyclingRow(e));
  return rows;
}

std::string WindowTextLine(const std::string& text) { return "text 547 442 14 0 1 14 \"" + text + "\""; }

// The window text last drawn, after the blanks that clear its place.
::testing::AssertionResult IsWindowText(const Shot& shot, const std::string& text) {
  // The blanks must come first, or they would wipe the new text. There are eleven, as many as the
  // longest text has characters, so a shorter text leaves nothing of the one before.
  const std::vector<std::string> expected = {"text 547 442 7 0 1 14 \"           \"", WindowTextLine(text)};
  // The size is tested first because end() - 2 is not valid on a list of fewer than two texts.
  if (shot.drawn.size() >= 2 && std::equal(expected.begin(), expected.end(), shot.drawn.end() - 2)) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure()
                 << "expected the last two texts drawn to be\n  " << expected[0] << "\n  " << expected[1] << "\nfound";
  // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge index;
  // such a list is printed from its start.
  for (std::size_t i = shot.drawn.size() < 2 ? 0 : shot.drawn.size() - 2; i < shot.drawn.size(); ++i) {
    failure << "\n  " << shot.drawn[i];
  }
  return failure;
}

// One or more keys pressed before a single shot. The beeps are the total for all of them, so eight
// Rights of which only the last cannot move count as 1.
struct Step {
  const char* keys;
  int firstEntry;      // of the window after the keys
  const char* window;  // its text
  int beeps;           // from these keys
};

// A recording of `count` samples and the steps taken through it. Each step goes on from the window
// the one before it left, so changing or moving one changes what the later ones must expect.
struct Journey {
  const char* what;
  int count;
  int samplesPerScreen;
  std::vector<Step> steps;
};

// The numbers in the table follow from a few rules. Sample k is entry k + 14, so a window from
// entry 41 reads " 27 - 52". Left and Right move by a 25th of the screen, PgUp and PgDn by a whole
// one. The last window starts at entry count + 16 - samplesPerScreen: 80 + 16 - 25 = 71. A move
// cut short at either end is silent; only a key that moves nothing beeps.
TEST(GraphNavigation, WindowAndTraceAfterEachKey) {
  const Journey journeys[] = {
      {"25 a screen",
       80,
       25,
       {
           {"Left", 14, " 0 - 25", 1},  // cannot start before the first window
           {"Home", 14, " 0 - 25", 1},
           {"PgUp", 14, " 0 - 25", 1},
           {"Right", 15, " 1 - 26", 0},  // one division is one sample
           {"Right Right", 17, " 3 - 28", 0},
           {"Left", 16, " 2 - 27", 0},
           {"PgDn", 41, " 27 - 52", 0},
           {"PgDn", 66, " 52 - 77", 0},
           {"PgDn", 71, " 57 - 80", 0},  // clamped: the last entry just inside the plot area
           {"Right", 71, " 57 - 80", 1},
           {"PgDn", 71, " 57 - 80", 1},
           {"End", 71, " 57 - 80", 1},
           {"PgUp", 46, " 32 - 57", 0},
           {"Home", 14, " 0 - 25", 0},
           {"End", 71, " 57 - 80", 0},
       }},
      {"100 a screen",
       230,
       100,
       {
           {"Right", 18, " 4 - 104", 0},
           {"PgDn", 118, " 104 - 204", 0},
           {"Right Right Right Right Right Right Right Right", 146, " 132 - 230", 1},
           {"Left", 142, " 128 - 228", 0},
           {"Home", 14, " 0 - 100", 0},
       }},
      {"500 a screen",
       530,
       500,
       {
           {"Right", 34, " 20 - 520", 0},
           {"Right", 46, " 32 - 530", 0},  // clamped: the last entry just inside the plot area
           {"Right", 46, " 32 - 530", 1},
           {"Left Left Left", 14, " 0 - 500", 1},
       }},
  };
  for (const Journey& journey : journeys) {
    SCOPED_TRACE(journey.what);
    Recording recording = CyclingRecording(journey.count);
    // The samples follow 14 other entries, so the last sample's entry number is the count plus 14.
    const int lineCount = journey.count + 14;
    const int step = PixelStepFor(journey.samplesPerScreen);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(recording));
    std::string script = KeysToGraph({.scale = 1, .samplesPerScreen = journey.samplesPerScreen}) + "shot start\n";
    int n = 0;
    for (const Step& s : journey.steps)
      script += std::string("key ") + s.keys + "\nshot step" + std::to_string(n++) + "\n";
    ScenarioResult result = scenario.Run(script);

    // Count the beeps between shots.
    std::vector<int> beepsAfter;
    // Running total, noted at each step's shot; the difference between two neighbours is what one
    // step's keys caused. The "start" shot does not match the prefix, so a beep on the way to the
    // graph would be charged to the first step.
    int beeps = 0;
    for (const std::string& event : result.events) {
      if (event == "beep") ++beeps;
      if (event.rfind("shot step", 0) == 0) beepsAfter.push_back(beeps);
    }
    // Must hold before beepsAfter is indexed by step number below.
    ASSERT_EQ(beepsAfter.size(), journey.steps.size());

    const Shot& start = result.shot("start");
    ASSERT_EQ(start.mode, 12);
    EXPECT_TRUE(PlotAreaMatches(start, ExpectedPlotArea(WindowRows(14, journey.samplesPerScreen, lineCount), step)));
    n = 0;
    int beepsBefore = 0;
    for (const Step& s : journey.steps) {
      SCOPED_TRACE(std::to_string(n) + ": " + s.keys);
      const Shot& shot = result.shot("step" + std::to_string(n));
      ASSERT_EQ(shot.mode, 12);
      EXPECT_TRUE(
          PlotAreaMatches(shot, ExpectedPlotArea(WindowRows(s.firstEntry, journey.samplesPerScreen, lineCount), step)));
      // A window back at entry 14 after a move has been drawn again, so its list of texts differs
      // from the start's and its window text is checked like the others.
      if (s.firstEntry == 14 && shot.drawn == start.drawn) {
        // Never moved: the first window's own texts.
      } else {
        EXPECT_TRUE(IsWindowText(shot, s.window));
      }
      EXPECT_EQ(beepsAfter[n] - beepsBefore, s.beeps);
      beepsBefore = beepsAfter[n];
      // The frame, the labels and the rest of the screen stay as they were.
      for (int y = 23; y <= 425; ++y) ASSERT_EQ(shot.Pixel(71, y), 15);
      // Stops above row 442, where the window text is drawn and may change with each key.
      for (int y = 0; y < 442; ++y) {
        for (int x = 0; x < 640; ++x) {
          const bool inPlotArea = x >= 71 && x <= 571 && y >= 23 && y <= 425;
          if (!inPlotArea) {
            ASSERT_EQ(shot.Pixel(x, y), start.Pixel(x, y)) << x << ", " << y;
          }
        }
      }
      ++n;
    }
  }
}

TEST(GraphNavigation, AKeyThatCannotMoveChangesNothing) {
  Recording recording = CyclingRecording(40);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1}) +
                                       "shot start\nkey Left\nshot left\nkey Home\nshot home\n"
                                       "key End\nshot end\nkey End\nshot again\nkey Right\nshot right\n");
  // Left and Home at the first window, then the second End and the Right after it. The first End
  // does move and is silent.
  EXPECT_EQ(result.Count("beep"), 4);
  for (const char* name : {"left", "home"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SameScreen(result.shot(name), result.shot("start")));
  }
  for (const char* name : {"again", "right"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SameScreen(result.shot(name), result.shot("end")));
  }
  // 40 samples end at entry 54, so the last window starts at entry 31, which is 17 in the text. 17
  // + 25 would be 42, but the text stops at the last sample.
  EXPECT_TRUE(IsWindowText(result.shot("end"), " 17 - 40"));
}

// The last sample, a spike to the top of the 2 V scale, is what End must show.
TEST(GraphNavigation, EndShowsTheLastSampleInsideThePlotArea) {
  Recording recording;
  recording.count = 30;
  recording.samples = std::vector<std::string>(29, "1.000");
  recording.samples.push_back("2.000");
  Scenario scenario;
  scenario.AddFile("SPIKE.KOV", RecordingFile(recording));
  ScenarioResult result = scenario.Run(KeysToGraph({.name = "SPIKE", .samplesPerScreen = 25}) +
                                       "shot first\nkey End\nshot end\nkey Home PgDn\nshot pgdn\n"
                                       "key Home Right Right Right Right Right Right Right Right\nshot right\n");
  EXPECT_EQ(result.Count("beep"), 1);  // the eighth Right
  // The first window ends on the frame column at entry 38: nothing of the trace above 1 V.
  for (int x = 72; x <= 570; ++x) {
    for (int y = 24; y < 224; ++y) ASSERT_NE(result.shot("first").Pixel(x, y), 14) << x << ", " << y;
  }
  // Three ways to the same last window, from entry 21: End goes there directly, PgDn from 14 would
  // reach 39 and is cut back, and seven Rights move one entry each.
  for (const char* name : {"end", "pgdn", "right"}) {
    SCOPED_TRACE(name);
    const Shot& shot = result.shot(name);
    // Entries 20 to 44 from x = 71 on: the spike, entry 44, at x = 551, and nothing after it.
    EXPECT_TRUE(IsWindowText(shot, " 7 - 30"));
    EXPECT_EQ(shot.Pixel(551, 24), 14);
    EXPECT_EQ(shot.Pixel(541, 124), 14);  // halfway up from entry 43 at (531, 224)
    for (int x = 552; x <= 570; ++x) ASSERT_EQ(YellowInColumn(shot, x), 0) << x;
  }
}

TEST(GraphNavigation, AShortFileHasOneWindowAndNoTracePastItsLastEntry) {
  Recording recording = CyclingRecording(10);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  ScenarioResult result =
      scenario.Run(KeysToGraph({.scale = 1}) + "shot start\nkey Right PgDn End Left Home\nshot s\n");
  // Ten samples fit in the first window, so none of the five keys can move it and each one beeps.
  EXPECT_EQ(result.Count("beep"), 5);
  const Shot& shot = result.shot("s");
  EXPECT_TRUE(PlotAreaMatches(shot, ExpectedPlotArea(WindowRows(14, 25, 24), 20)));
  // Entry 24, the last, stands at x = 71 + 11 x 20.
  for (int x = 292; x <= 570; ++x) EXPECT_EQ(YellowInColumn(shot, x), 0) << x;
  EXPECT_GT(YellowInColumn(shot, 291), 0);
}

TEST(GraphNavigation, AShortFileAfterALongOneShowsNothingOfTheLongOne) {
  Recording longer = CyclingRecording(600);
  Recording shorter;
  shorter.count = 12;
  shorter.samples = std::vector<std::string>(12, "1.000");
  Scenario scenario;
  scenario.AddFile("LONG.KOV", RecordingFile(longer));
  scenario.AddFile("SHORT.KOV", RecordingFile(shorter));
  // The q after the long graph leads back to the menu, where the second set of keys starts. Both
  // files are thus opened in one run, and entries kept from the first would show up in the second.
  ScenarioResult result = scenario.Run(KeysToGraph({.name = "LONG", .samplesPerScreen = 25}) + "shot long\nkey q\n" +
                                       KeysToGraph({.name = "SHORT", .samplesPerScreen = 25}) +
                                       "shot short\nkey End\n"
                                       "shot end\nkey q\n" +
                                       KeysToGraph({.name = "SHORT", .samplesPerScreen = 500}) + "shot wide\n");
  // Shows that the long recording does draw at x = 500, a column that must be empty for the short
  // one; without this the emptiness checks would prove little.
  EXPECT_GT(YellowInColumn(result.shot("long"), 500), 0);
  // Entries 13 and 14 on the hidden row, then twelve samples at row 224: entry 26 at x = 331.
  std::vector<int> rows = {426, 426};
  for (int i = 0; i < 12; ++i) rows.push_back(224);
  for (const char* name : {"short", "end"}) {
    SCOPED_TRACE(name);
    const Shot& shot = result.shot(name);
    EXPECT_TRUE(PlotAreaMatches(shot, ExpectedPlotArea(rows, 20)));
    for (int x = 332; x <= 570; ++x) ASSERT_EQ(YellowInColumn(shot, x), 0) << x;
  }
  // From the End on the short file, whose only window cannot move.
  EXPECT_EQ(result.Count("beep"), 1);
  const Shot& wide = result.shot("wide");
  EXPECT_TRUE(PlotAreaMatches(wide, ExpectedPlotArea(rows, 1)));
  // At one pixel a sample, entry 26 stands at x = 71 + 13 = 84, so the trace must end there.
  for (int x = 85; x <= 570; ++x) ASSERT_EQ(YellowInColumn(wide, x), 0) << x;
}

TEST(GraphNavigation, TheLongestWindowTextFitsTheElevenColumns) {
  Recording recording = CyclingRecording(5000);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1, .samplesPerScreen = 500}) +
                                       "key End\nshot end\nkey PgUp\nshot back\n"
                                       "key q\nshot main\n");
  const Shot& end = result.shot("end");
  // The last window starts at entry 5014 - 500 + 2 = 4516, shown as 4502. Both numbers have four
  // digits, which with " - " makes eleven characters. PgUp then goes back exactly 500, to entry
  // 4016.
  EXPECT_TRUE(IsWindowText(end, "4502 - 5000"));
  EXPECT_TRUE(PlotAreaMatches(end, ExpectedPlotArea(WindowRows(4516, 500, 5014), 1)));
  EXPECT_TRUE(IsWindowText(result.shot("back"), "4002 - 4502"));
  EXPECT_TRUE(PlotAreaMatches(result.shot("back"), ExpectedPlotArea(WindowRows(4016, 500, 5014), 1)));
  EXPECT_EQ(result.Count("beep"), 0);
  EXPECT_EQ(result.shot("main").mode, 0);
}

TEST(GraphNavigation, KeysHeldDownAreTakenInOrderAndQStillLeavesAtOnce) {
  Recording recording = CyclingRecording(200);
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(recording));
  std::string keys = "key";
  // At 50 a screen one Right moves two samples, so 30 of them lead from entry 14 to 74, shown as
  // 60. The last window would start at entry 166, so none is cut short and a lost key would show.
  for (int i = 0; i < 30; ++i) keys += " Right";
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1, .samplesPerScreen = 50}) + keys +
                                       "\nshot moved\n"
                                       "key Right q Right\nshot main\n");
  const Shot& moved = result.shot("moved");
  EXPECT_TRUE(IsWindowText(moved, " 60 - 110"));
  EXPECT_TRUE(PlotAreaMatches(moved, ExpectedPlotArea(WindowRows(74, 50, 214), 10)));
  // The q is taken although another Right waits behind it, and that leftover key does not bring
  // the graph back.
  EXPECT_EQ(result.shot("main").mode, 0);
}

}  // namespace
}  // namespace kov::tests
