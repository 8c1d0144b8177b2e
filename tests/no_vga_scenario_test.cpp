// A display that cannot show the graph: the message screen, then the hand-over to ZEB.
#include <gtest/gtest.h>

#include "tests/GraphScenario.h"

namespace kov::testing {
namespace {

const char* kSorry = "Sorry...this program requires VGA graphics capability.";
const char* kPressAnyKey = "Press any key to exit.";

void ExpectNoVgaScreen(const Shot& shot) {
  ASSERT_EQ(shot.mode, 0);
  // Cleared to cyan (the background the samples menu left), both lines in light grey on cyan.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(shot.Attr(row, column) >> 4, 3) << row << ", " << column;
    }
    if (row != 12 && row != 14) {
      EXPECT_TRUE(shot.AllCode(row, 1, row, 80, ' ')) << row;
    }
  }
  EXPECT_EQ(shot.TextAt(12, 1, 54), kSorry);
  EXPECT_TRUE(shot.AllCode(12, 55, 12, 80, ' '));
  EXPECT_EQ(shot.TextAt(14, 1, 22), kPressAnyKey);
  EXPECT_TRUE(shot.AllCode(14, 23, 14, 80, ' '));
  EXPECT_TRUE(shot.AllAttr(12, 1, 12, 54, 0x37));
  EXPECT_TRUE(shot.AllAttr(14, 1, 14, 22, 0x37));
  // Each line was followed by a line end.
  EXPECT_FALSE(shot.cursorShown);
  EXPECT_EQ(shot.cursorRow, 15);
  EXPECT_EQ(shot.cursorColumn, 1);
}

TEST(NoVga, MessageThenTheMissingFileBoxWithoutZeb) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(CyclingRecording(30)));
  ScenarioResult result =
      scenario.Run(KeysToGraph({.scale = 2, .reference = "1.5"}) + "shot novga\nkey x\nshot missing\nwait 5\nshot main\n",
                   /*noVga=*/true);
  ExpectNoVgaScreen(result.shot("novga"));
  // The failed hand-over names the data file, as the trap's screen always does.
  const Shot& missing = result.shot("missing");
  ASSERT_EQ(missing.mode, 0);
  EXPECT_EQ(missing.TextAt(12, 21, 33), "RUN1.KOV data file DOES NOT EXIST");
  EXPECT_EQ(missing.Attr(12, 21), 0x4F);
  const Shot& main = result.shot("main");
  ASSERT_EQ(main.mode, 0);
  EXPECT_TRUE(main.AllAttr(1, 1, 1, 6, 0x70));
  EXPECT_EQ(main.TextAt(25, 32, 17), "Exit this program");
  // One beep for each of the two screens; nothing of the graph was ever drawn.
  EXPECT_EQ(result.Count("beep"), 2);
  EXPECT_FALSE(result.HasEvent("handover ZEB.EXE"));
}

TEST(NoVga, TheKeyIsTakenWholeAndActsOnNothingElse) {
  // An arrow's two codes and a letter: neither the scan code nor anything of the key reaches
  // the missing-file pause or the main menu.
  for (const char* key : {"Right", "Enter"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(CyclingRecording(30)));
    ScenarioResult result = scenario.Run(
        KeysToGraph({.scale = 1}) + "key " + key + "\nshot missing\nwait 5\nshot main\n", /*noVga=*/true);
    EXPECT_EQ(result.shot("missing").TextAt(12, 21, 33), "RUN1.KOV data file DOES NOT EXIST");
    EXPECT_TRUE(result.HasEvent("pause 5 timeout"));
    const Shot& main = result.shot("main");
    EXPECT_TRUE(main.AllAttr(1, 1, 1, 6, 0x70));
    EXPECT_EQ(main.TextAt(25, 32, 17), "Exit this program");
  }
}

TEST(NoVga, HandsOverToZebWhenItIsThere) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(CyclingRecording(30)));
  scenario.AddFile("ZEB.EXE", "MZ");
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1}) + "shot novga\nkey Enter\nshot never\n", true);
  ExpectNoVgaScreen(result.shot("novga"));
  EXPECT_EQ(result.Count("beep"), 1);
  ASSERT_FALSE(result.events.empty());
  EXPECT_EQ(result.events.back(), "handover ZEB.EXE");
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.HasEvent("shot never"));
}

}  // namespace
}  // namespace kov::testing
