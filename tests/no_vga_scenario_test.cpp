// A display that cannot show the graph: the message screen, then the hand-over to ZEB.
#include <gtest/gtest.h>

#include "tests/support/GraphScenario.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

const char* kSorry = "Sorry...this program requires VGA graphics capability.";
const char* kPressAnyKey = "Press any key to exit.";

::testing::AssertionResult IsNoVgaScreen(const Shot& shot) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  // Cleared to cyan (the background the samples menu left), both lines in light grey on cyan.
  const CellRead background = [&shot](int r, int c) { return static_cast<std::uint8_t>(shot.Attr(r, c) >> 4); };
  findings.Add(EveryAttributeIs(background, {1, 1, 25, 80}, 3), "the background (the attribute's first digit)");
  for (int row = 1; row <= 25; ++row) {
    if (row != 12 && row != 14) findings.Add(shot.AllCode(row, 1, row, 80, ' '), "a cleared row");
  }
  findings.Add(HasText(shot, 12, 1, kSorry));
  findings.Add(shot.AllCode(12, 55, 12, 80, ' '), "after the message");
  findings.Add(HasText(shot, 14, 1, kPressAnyKey));
  findings.Add(shot.AllCode(14, 23, 14, 80, ' '), "after the request");
  findings.Add(shot.AllAttr(12, 1, 12, 54, 0x37), "the message");
  findings.Add(shot.AllAttr(14, 1, 14, 22, 0x37), "the request");
  // Each line was followed by a line end.
  findings.Expect(!shot.cursorShown, "the cursor is shown");
  findings.ExpectEqual(shot.cursorRow, 15, "the cursor's row");
  findings.ExpectEqual(shot.cursorColumn, 1, "the cursor's column");
  return findings.Result();
}

TEST(NoVga, MessageThenTheMissingFileBoxWithoutZeb) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(CyclingRecording(30)));
  ScenarioResult result = scenario.Run(
      KeysToGraph({.scale = 2, .reference = "1.5"}) + "shot novga\nkey x\nshot missing\nwait 5\nshot main\n",
      /*noVga=*/true);
  EXPECT_TRUE(IsNoVgaScreen(result.shot("novga")));
  // The failed hand-over names the data file, as the trap's screen always does.
  EXPECT_TRUE(IsMissingFileBox(result.shot("missing"), "RUN1.KOV"));
  EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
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
    ScenarioResult result =
        scenario.Run(KeysToGraph({.scale = 1}) + "key " + key + "\nshot missing\nwait 5\nshot main\n", /*noVga=*/true);
    EXPECT_TRUE(IsMissingFileBox(result.shot("missing"), "RUN1.KOV"));
    EXPECT_TRUE(result.HasEvent("pause 5 timeout"));
    EXPECT_TRUE(IsMainScreen(result.shot("main"), 1));
  }
}

TEST(NoVga, HandsOverToZebWhenItIsThere) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(CyclingRecording(30)));
  scenario.AddFile("ZEB.EXE", "MZ");
  ScenarioResult result = scenario.Run(KeysToGraph({.scale = 1}) + "shot novga\nkey Enter\nshot never\n", true);
  EXPECT_TRUE(IsNoVgaScreen(result.shot("novga")));
  EXPECT_EQ(result.Count("beep"), 1);
  ASSERT_FALSE(result.events.empty());
  EXPECT_EQ(result.events.back(), "handover ZEB.EXE");
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.HasEvent("shot never"));
}

}  // namespace
}  // namespace kov::tests
