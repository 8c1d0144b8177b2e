// The summary panel of the data file's header, under the file-name dialog.
#include <gtest/gtest.h>

#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/SetupScenario.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

constexpr std::uint8_t kPanelAttr = 0x70;  // black on light grey

// The light grey box with its black shadow two columns right and one row below.
::testing::AssertionResult IsPanel(const Shot& shot, const Box& g) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(IsBox(shot, g, kPanelAttr), "the panel");
  findings.Add(shot.AllAttr(g.top, g.left, g.bottom, g.right, kPanelAttr), "the panel");
  findings.Add(HasShadow(shot, g, g.left + 1), "the panel");
  findings.Add(shot.AllAttr(g.bottom + 2, 1, 24, 80, kDesktopAttr), "below the panel");
  findings.Add(IsHelpLine(shot, 28, "Press any key to continue."));
  findings.Expect(!shot.cursorShown, "the cursor is shown");
  return findings.Result();
}

// The file-name dialog stays above the panel, its question cleared.
::testing::AssertionResult IsDialogAbove(const Shot& shot, const std::string& name) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(IsDialogFrame(shot));
  findings.Add(HasText(shot, 11, 19, "Enter data file name: " + name), "the dialog");
  findings.Add(shot.AllCode(12, 18, 13, 61, ' '), "the dialog's question");
  return findings.Result();
}

// Panel row `row` holds `text` from `column` and blanks after it up to the box's right edge.
::testing::AssertionResult IsPanelText(const Shot& shot, int row, int column, int right, const std::string& text) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(HasText(shot, row, column, text));
  findings.Add(shot.AllCode(row, column + static_cast<int>(text.size()), row, right - 1, ' '), "after the text");
  findings.Add(shot.AllCode(row, column - 1, row, column - 1, ' '), "before the text");
  return findings.Result();
}

// `recording` saved as `fileName`, then scale 1 and `typed` accepted as its name: shot "panel".
ScenarioResult ShowSummary(const std::string& fileName, const std::string& typed, const Recording& recording) {
  Scenario scenario;
  scenario.AddFile(fileName, RecordingFile(recording));
  return scenario.Run(OpenDataFile(typed) + "shot panel\n");
}

TEST(SummaryPanel, TimedFile) {
  ScenarioResult r = ShowSummary("TIMED20V.KOV", "timed20v", WithSamples(TimedHeader(), 999));
  const Shot& s = r.shot("panel");
  EXPECT_TRUE(IsDialogAbove(s, "TIMED20V"));
  EXPECT_TRUE(IsPanel(s, {17, 23, 20, 57}));
  EXPECT_TRUE(IsPanelText(s, 18, 25, 57, "Total number of samples: 1000 "));
  EXPECT_TRUE(IsPanelText(s, 19, 25, 57, "Timed Mode"));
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
    EXPECT_TRUE(IsPanel(s, {17, 23, 20, 57}));
    EXPECT_TRUE(IsPanelText(s, 18, 25, 57, std::string("Total number of samples:") + c.shown));
    EXPECT_TRUE(IsPanelText(s, 19, 25, 57, "Timed Mode"));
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
    EXPECT_TRUE(IsDialogAbove(s, "FAST"));
    EXPECT_TRUE(IsPanel(s, {17, 19, 22, 61}));
    EXPECT_TRUE(IsPanelText(s, 18, 22, 61, "Total number of samples: 500 "));
    EXPECT_TRUE(IsPanelText(s, 19, 22, 61, "Fast Mode"));
    EXPECT_TRUE(IsPanelText(s, 20, 22, 61, std::string("Single sample time  (sec):") + c.timeText));
    EXPECT_TRUE(IsPanelText(s, 21, 22, 61, std::string("Total sample period (sec):") + c.periodText));
  }
}

TEST(SummaryPanel, ACommaInAHeaderLineMovesEveryLaterField) {
  Recording header = FastHeader();
  header.caption = "Capacitor charge, 100uF";  // fields 6 on are the lines after it, one number up
  ScenarioResult r = ShowSummary("SHIFTED.KOV", "shifted", WithSamples(header, 500));
  const Shot& s = r.shot("panel");
  // Field 8 is "Trigger: manual": a Fast file with a count of 0; field 9 is the count line,
  // too short for a time; field 10 is the sample time line.
  EXPECT_TRUE(IsPanel(s, {17, 19, 22, 61}));
  EXPECT_TRUE(IsPanelText(s, 18, 22, 61, "Total number of samples: 0 "));
  EXPECT_TRUE(IsPanelText(s, 20, 22, 61, "Single sample time  (sec): 0"));
  EXPECT_TRUE(IsPanelText(s, 21, 22, 61, "Total sample period (sec): .0001 "));
}

TEST(SummaryPanel, AnyKeyGoesOnToTheSamplesMenu) {
  for (const char* key : {"x", "Esc", "Up", "Enter"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(TimedHeader(), 999)));
    ScenarioResult r = scenario.Run(OpenDataFile("run1") + "key " + key + "\nshot menu\n");
    const Shot& s = r.shot("menu");
    EXPECT_EQ(s.TextAt(3, 34, 5), " 500 ");
    EXPECT_TRUE(IsHelpLine(s, 17, "500 samples displayed or 20 samples per division"));
    EXPECT_EQ(r.Count("beep"), 0);
  }
}

}  // namespace
}  // namespace kov::tests
