// The main screen, its bar and the exit confirmation, driven through kovgraph-replay.
#include <gtest/gtest.h>

#include "tests/support/ScenarioHarness.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

TEST(MainScreen, AfterStartUp) {
  Scenario scenario;
  ScenarioResult result = scenario.Run("shot main\n");
  ASSERT_EQ(result.status, 0);
  // The program was still waiting for keys when the script ran out. Had it ended by itself, the
  // last event would be an exit, as in the exit confirmation's test.
  EXPECT_EQ(result.events.back(), "end of script");
  const Shot& shot = result.shot("main");
  EXPECT_TRUE(IsMainScreen(shot, 1));

  // The description box, black on light grey, with its interior cleared.
  constexpr Box kDescription{8, 19, 16, 62};
  EXPECT_TRUE(IsBox(shot, kDescription, 0x70));
  // Codes 196 and 179 are the single horizontal and vertical lines of the PC character set. The
  // ranges leave out the corners.
  EXPECT_TRUE(shot.AllCode(8, 20, 8, 61, 196));
  EXPECT_TRUE(shot.AllCode(9, 19, 15, 19, 179));
  EXPECT_TRUE(shot.AllAttr(8, 19, 16, 62, 0x70));
  const char* description[] = {
      "  A simple graphing program for ZU's",  "KOVALENTOMETER data file. It has it's",
      "limitations, but still a very useful ", "program. The total number of samples ",
      "displayed per screen is limited to:- ", "500, 250, 100, 50 and 25.            ",
      "Maximum number of samples = 5000     ",
  };
  // The first line has 36 characters and starts one column further right than the others, which
  // have 37 from column 22.
  EXPECT_EQ(shot.TextAt(9, 23, 36), description[0]);
  EXPECT_TRUE(shot.AllCode(9, 20, 9, 22, ' '));
  for (int row = 10; row <= 15; ++row) EXPECT_EQ(shot.TextAt(row, 22, 37), description[row - 9]) << row;

  // The black shadow: two columns right of the box, one row below it.
  EXPECT_TRUE(HasShadow(shot, kDescription, 21));

  // The title through the kit, light grey on dark grey (bright background).
  EXPECT_EQ(shot.TextAt(24, 1, 34), "KOVALENTOMETER DATA GRAPH ver 2.00");
  // 135 is 0x87, foreground 7 on background 8. The top bit counts as background brightness here,
  // not as blinking.
  EXPECT_TRUE(shot.AllAttr(24, 1, 24, 34, 135));
  EXPECT_TRUE(shot.AllAttr(24, 35, 24, 80, kDesktopAttr));
  EXPECT_TRUE(shot.AllCode(2, 1, 7, 80, kBlock));
  EXPECT_TRUE(shot.AllAttr(2, 1, 7, 80, kDesktopAttr));

  // The PNG shows the bright dark-grey background, not black.
  EXPECT_EQ(shot.image.width, 720);
  // A character cell is 9 by 16 pixels, so 80 columns make the width of 720. This point, x 4 and y
  // 56, is the middle of row 4, column 1, which is bare desktop.
  EXPECT_EQ(shot.Pixel(4, 16 * 3 + 8), 8);
  EXPECT_EQ(shot.Pixel(19 * 9 + 4, 16 * 8 + 8), 7);  // a blank cell of the box, row 9 column 20
}

TEST(MainScreen, MovingAlongTheBarWrapsBothWays) {
  struct Step {
    const char* keys;
    int current;
  } steps[] = {{"Right", 2}, {"Right", 3}, {"Right", 1}, {"Left", 3}, {"Left", 2}, {"Left", 1}};
  std::string script;
  int n = 0;
  // The shots are numbered s0 to s5 in the order of the steps. The second loop counts from zero
  // again to find them under the same names.
  for (const Step& step : steps) script += std::string("key ") + step.keys + "\nshot s" + std::to_string(n++) + "\n";
  Scenario scenario;
  ScenarioResult result = scenario.Run(script);
  n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(IsMainScreen(result.shot("s" + std::to_string(n++)), step.current));
  }
  EXPECT_EQ(result.Count("beep"), 0);
}

TEST(MainScreen, UpAndOtherKeysOnlyBeep) {
  Scenario scenario;
  ScenarioResult result = scenario.Run("key Right\nkey Up\nkey x\nkey F1\nkey H\nshot s\n");
  // Right moves without a sound, and each of the four keys after it beeps once. The highlight
  // stays on entry 2, so a letter does not choose an entry.
  EXPECT_EQ(result.Count("beep"), 4);
  EXPECT_TRUE(IsMainScreen(result.shot("s"), 2));
}

TEST(MainScreen, EscPutsTheHighlightBackWhereTheScreenWasDrawn) {
  Scenario scenario;
  // The screen was drawn with entry 1 current, so Esc goes back from 3 to 1 in one step and does
  // not open the exit confirmation.
  ScenarioResult result = scenario.Run("key Right Right\nkey Esc\nshot s\n");
  EXPECT_TRUE(IsMainScreen(result.shot("s"), 1));
}

TEST(MainScreen, EscAfterTheGraphEntryWasLeftPutsTheHighlightBackOnIt) {
  Scenario scenario;
  // The scale menu left with Esc: the main screen is drawn with the graph entry current.
  ScenarioResult result = scenario.Run("key Right Enter Esc\nkey Right\nshot moved\nkey Esc\nshot s\n");
  EXPECT_TRUE(IsMainScreen(result.shot("moved"), 3));
  // Esc returns to the entry that was current when the screen was last drawn, here 2, so it is not
  // a fixed jump to entry 1.
  EXPECT_TRUE(IsMainScreen(result.shot("s"), 2));
  EXPECT_EQ(result.Count("beep"), 0);
}

TEST(MainScreen, EntryThreeRedrawsWithExitCurrent) {
  for (const char* choose : {"Enter", "Down"}) {
    SCOPED_TRACE(choose);
    Scenario scenario;
    // Left from entry 1 wraps to entry 3. Enter and Down both choose an entry on the bar.
    ScenarioResult result = scenario.Run(std::string("key Left\nshot before\nkey ") + choose + "\nshot after\n");
    EXPECT_TRUE(IsMainScreen(result.shot("before"), 3));
    EXPECT_TRUE(IsMainScreen(result.shot("after"), 1));
  }
}

TEST(MainScreen, TypedAheadKeysAreReadInOrder) {
  Scenario scenario;
  // 1 -> 2 -> 3 -> 2 -> 3 -> 1 -> 3
  ScenarioResult result = scenario.Run("key Right Right Left Right Right Left\nshot s\n");
  // Four Rights and two Lefts add up to two steps right, from 1 to 3. Losing one Right would end
  // on 2, and losing one Left on 1.
  EXPECT_TRUE(IsMainScreen(result.shot("s"), 3));
}

::testing::AssertionResult IsExitPopUp(const Shot& shot) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  // The bar stays; the pop-up covers the description box with the desktop.
  findings.Add(IsPopUpMenu(shot, {2, 1, 4, 9}, 4, {{3, " Exit ", 22, "Press RETURN to exit or ESC to cancel"}}, 1));
  // Columns 1 to 6 hold the entry the pop-up belongs to, which loses its highlight while the
  // pop-up is open.
  findings.Add(shot.AllAttr(1, 1, 1, 6, kBarAttr), "the bar's entry 1");
  // The label fills columns 2 to 7, which leaves one blank before the frame at column 9.
  findings.Add(shot.AllCode(3, 8, 3, 8, ' '), "after the label");
  return findings.Result();
}

TEST(ExitConfirmation, PopUpAndItsKeys) {
  Scenario scenario;
  // With a single entry, Up and Down have nowhere to go. They must leave the pop-up as it is and,
  // unlike Up on the bar, stay silent.
  ScenarioResult result = scenario.Run("key Enter\nshot popup\nkey Up\nkey Down\nshot still\nkey Esc\nshot back\n");
  EXPECT_TRUE(IsExitPopUp(result.shot("popup")));
  EXPECT_TRUE(IsExitPopUp(result.shot("still")));
  EXPECT_TRUE(IsMainScreen(result.shot("back"), 1));
  EXPECT_EQ(result.Count("beep"), 0);
}

TEST(ExitConfirmation, LeftLeadsToTheMainScreenWithExitCurrent) {
  Scenario scenario;
  // Down opens the confirmation just as Enter does. Left then closes it, whereas Right would go on
  // to the scale menu.
  ScenarioResult result = scenario.Run("key Down\nkey Left\nshot s\n");
  EXPECT_TRUE(IsMainScreen(result.shot("s"), 1));
}

TEST(ExitConfirmation, EnterEndsTheProgramWithStatusZero) {
  Scenario scenario;
  // The first Enter opens the confirmation and the second accepts it. The shot after them must
  // leave no event, since the program has ended before the script reaches it.
  ScenarioResult result = scenario.Run("key Enter Enter\nshot never\n");
  EXPECT_EQ(result.status, 0);
  ASSERT_FALSE(result.events.empty());
  EXPECT_EQ(result.events.back(), "exit 0");
  EXPECT_FALSE(result.HasEvent("shot never"));
}

}  // namespace
}  // namespace kov::tests
