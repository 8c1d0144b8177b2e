// The summary panel of the data file's header, under the file-name dialog.
#include <gtest/gtest.h>

#include "tests/SetupScenario.h"

namespace kov::testing {
namespace {

constexpr std::uint8_t kPanelAttr = 0x70;  // black on light grey

// The light grey box with its black shadow two columns right and one row below.
void ExpectPanel(const Shot& shot, const Box& g) {
  ExpectCornersAndSides(shot, g);
  EXPECT_TRUE(shot.AllCode(g.top, g.left + 1, g.top, g.right - 1, 196));
  EXPECT_TRUE(shot.AllCode(g.bottom, g.left + 1, g.bottom, g.right - 1, 196));
  EXPECT_TRUE(shot.AllAttr(g.top, g.left, g.bottom, g.right, kPanelAttr));
  ExpectShadow(shot, g, g.left + 1);
  EXPECT_TRUE(shot.AllAttr(g.bottom + 2, 1, 24, 80, kDesktopAttr));
  ExpectHelpLine(shot, 28, "Press any key to continue.");
  EXPECT_FALSE(shot.cursorShown);
}

// The file-name dialog stays above the panel, its question cleared.
void ExpectDialogAbove(const Shot& shot, const std::string& name) {
  ExpectDialogFrame(shot);
  EXPECT_EQ(shot.TextAt(11, 19, 22 + static_cast<int>(name.size())), "Enter data file name: " + name);
  EXPECT_TRUE(shot.AllCode(12, 18, 13, 61, ' '));
}

// Panel row `row` holds `text` from `column` and blanks after it up to the box's right edge.
void ExpectPanelText(const Shot& shot, int row, int column, int right, const std::string& text) {
  EXPECT_EQ(shot.TextAt(row, column, static_cast<int>(text.size())), text) << "row " << row;
  EXPECT_TRUE(shot.AllCode(row, column + static_cast<int>(text.size()), row, right - 1, ' ')) << "row " << row;
  EXPECT_EQ(shot.Code(row, column - 1), ' ') << "row " << row;
}

// `lines` saved as `fileName`, then scale 1 and `typed` accepted as its name: shot "panel".
ScenarioResult ShowSummary(const std::string& fileName, const std::string& typed, const std::vector<std::string>& lines) {
  Scenario scenario;
  scenario.AddFile(fileName, CrLfLines(lines));
  return scenario.Run(OpenDataFile(typed) + "shot panel\n");
}

TEST(SummaryPanel, TimedFile) {
  ScenarioResult r = ShowSummary("TIMED20V.KOV", "timed20v", WithSamples(TimedHeader(), 999));
  const Shot& s = r.shot("panel");
  ExpectDialogAbove(s, "TIMED20V");
  ExpectPanel(s, {17, 23, 20, 57});
  ExpectPanelText(s, 18, 25, 57, "Total number of samples: 1000 ");
  ExpectPanelText(s, 19, 25, 57, "Timed Mode");
}

TEST(SummaryPanel, TheCountInTheConsolesIntegerForm) {
  struct Case {
    const char* countText;
    const char* shown;  // a sign place, the digits and a blank
  } cases[] = {
      {"Number of samples:  1000", " 1000 "},
      {"Samples 123456", " 23456 "},  // the last five characters only
      {"-25", "-25 "},
      {"no digits here", " 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countText);
    ScenarioResult r = ShowSummary("T.KOV", "t", WithSamples(TimedHeader(c.countText), 10));
    const Shot& s = r.shot("panel");
    ExpectPanel(s, {17, 23, 20, 57});
    ExpectPanelText(s, 18, 25, 57, std::string("Total number of samples:") + c.shown);
    ExpectPanelText(s, 19, 25, 57, "Timed Mode");
  }
}

TEST(SummaryPanel, FastFile) {
  struct Case {
    const char* time;
    const char* period;
    const char* timeText;    // the first 8 characters of the double's text
    const char* periodText;  // the single's text and a blank
  } cases[] = {
      {"0.0001", "0.05", " .0001", " .05 "},  // no digits of the single-precision error
      {"2e-05", "0.1", " .00002", " .1 "},
      {"0.0000123", "1234.5678", " .000012", " 1234.568 "},  // cut after its 8th character
      {"0.021474", "60", " .021474", " 60 "},
      {"", "", " 0", " 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    ScenarioResult r =
        ShowSummary("FAST.KOV", "fast", WithSamples(FastHeader("Number of samples:   500", c.time, c.period), 500));
    const Shot& s = r.shot("panel");
    ExpectDialogAbove(s, "FAST");
    ExpectPanel(s, {17, 19, 22, 61});
    ExpectPanelText(s, 18, 22, 61, "Total number of samples: 500 ");
    ExpectPanelText(s, 19, 22, 61, "Fast Mode");
    ExpectPanelText(s, 20, 22, 61, std::string("Single sample time  (sec):") + c.timeText);
    ExpectPanelText(s, 21, 22, 61, std::string("Total sample period (sec):") + c.periodText);
  }
}

TEST(SummaryPanel, ACommaInAHeaderLineMovesEveryLaterField) {
  std::vector<std::string> header = FastHeader();
  header[4] = "Capacitor charge, 100uF";  // fields 6 on are the lines after it, one number up
  ScenarioResult r = ShowSummary("SHIFTED.KOV", "shifted", WithSamples(header, 500));
  const Shot& s = r.shot("panel");
  // Field 8 is "Trigger: manual": a Fast file with a count of 0; field 9 is the count line,
  // too short for a time; field 10 is the sample time line.
  ExpectPanel(s, {17, 19, 22, 61});
  ExpectPanelText(s, 18, 22, 61, "Total number of samples: 0 ");
  ExpectPanelText(s, 20, 22, 61, "Single sample time  (sec): 0");
  ExpectPanelText(s, 21, 22, 61, "Total sample period (sec): .0001 ");
}

TEST(SummaryPanel, AnyKeyGoesOnToTheSamplesMenu) {
  for (const char* key : {"x", "Esc", "Up", "Enter"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", CrLfLines(WithSamples(TimedHeader(), 999)));
    ScenarioResult r = scenario.Run(OpenDataFile("run1") + "key " + key + "\nshot menu\n");
    const Shot& s = r.shot("menu");
    EXPECT_EQ(s.TextAt(3, 34, 5), " 500 ");
    ExpectHelpLine(s, 17, "500 samples displayed or 20 samples per division");
    EXPECT_EQ(r.Count("beep"), 0);
  }
}

}  // namespace
}  // namespace kov::testing
