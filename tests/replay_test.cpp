// kovgraph-replay's own contract: the command line, the script, the events and the shot files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "host/headless/ShotWriter.h"
#include "programs/Replay.h"
#include "screen/Kit.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov::tests {
namespace {

// Checks the replay command from outside and the services beneath it. The script tests feed
// RunReplay strings in place of its streams, or go through Scenario, and judge the exit status,
// the event text and the shots. The last two tests skip the script and drive a Machine on a
// FakeHost: one follows how RunProgram finds a file, the other writes shots of a text and a
// graphics screen and compares them with the expected dump lines.
struct ReplayRun {
  int status;
  std::string events, errors;
};

// The script in `input` is read only when the arguments name "-" as the script; otherwise it goes
// unused.
ReplayRun Replay(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream events, errors;
  int status = RunReplay(arguments, in, events, errors);
  return {status, events.str(), errors.str()};
}

TEST(ReplayCommandLine, UnusableArgumentsAndScriptsExitWithTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string script;
    std::string message;
  } cases[] = {
      {{}, "", "usage"},
      {{"--out"}, "", "--out"},
      {{"--bogus", "-"}, "", "--bogus"},
      {{"/nonexistent/script.txt"}, "", "cannot read script"},
      {{"-"}, "key Enter\nkey Nope\n", "line 2"},
      {{"-"}, "# fine\n\nfrobnicate\n", "line 3"},
      {{"-"}, "key\n", "line 1"},
      {{"-"}, "wait soon\n", "line 1"},
      {{"-"}, "wait -1\n", "line 1"},
      {{"-"}, "shot a/b\n", "line 1"},
      {{"-"}, "type caf\xe2\x82\xac\n", "line 1"},  // the euro sign has no code page 437 code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ReplayRun run = Replay(c.arguments, c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(run.events, "");
  }
}

TEST(ReplayScript, KeysTypeAndCommentsAreTaken) {
  Scenario scenario;
  ScenarioResult result = scenario.Run("   # a comment\n\nkey Right\n  key Right\nshot s\n");
  EXPECT_EQ(result.status, 0);
  // The script running out while the program still waits is a normal end: it adds its own event
  // and leaves status 0.
  EXPECT_EQ(result.events, (std::vector<std::string>{"shot s", "end of script"}));
  EXPECT_TRUE(result.shot("s").AllAttr(1, 32, 1, 32, 0x70));
}

TEST(ReplayScript, ShotsGoToTheOutDirectoryWhichIsCreated) {
  ScratchDirectory scratch;
  scratch.Enter();
  // Neither "deep" nor "er" exists yet, so the missing parent must be created too.
  std::string out = scratch.PathOf("deep/er");
  ReplayRun run = Replay({"--out", out, "-"}, "shot one\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::exists(out + "/one.txt"));
  EXPECT_TRUE(std::filesystem::exists(out + "/one.png"));
}

TEST(ReplayScript, ShotIsTakenWhenTheProgramNextWaits) {
  // Both keys are read before the shot: the highlight has moved twice.
  Scenario scenario;
  ScenarioResult result = scenario.Run("key Right Right\nshot s\n");
  EXPECT_TRUE(result.shot("s").AllAttr(1, 32, 1, 32, 0x70));
  EXPECT_TRUE(result.shot("s").AllAttr(1, 9, 1, 9, 0x3F));
}

TEST(RunProgram, AddsExeAndFindsTheFileWhateverTheCaseOfItsName) {
  FakeHost host;
  Machine machine(host);
  ScreenServices& s = machine.services();
  ScratchDirectory scratch;
  scratch.Write("ZEB.EXE", "not really a program");
  scratch.Enter();
  // RunProgram leaves by exception even on success, which is why a plain return counts as failure
  // below.
  EXPECT_THROW(s.RunProgram("ZEB"), ProgramHandedOver);
  try {
    s.RunProgram("zeb");
    FAIL();
  } catch (const ProgramHandedOver& handover) {
    // The path carries the name as it stands on disk, not as it was asked for: "zeb" gives
    // "ZEB.EXE".
    EXPECT_EQ(handover.path, "ZEB.EXE");
  }
  std::filesystem::rename(scratch.PathOf("ZEB.EXE"), scratch.PathOf("Zeb.exe"));
  try {
    s.RunProgram("ZEB");
    FAIL();
  } catch (const ProgramHandedOver& handover) {
    EXPECT_EQ(handover.path, "Zeb.exe");
  }
  std::filesystem::remove(scratch.PathOf("Zeb.exe"));
  try {
    s.RunProgram("ZEB");
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, 53);
  }
}

// Runs the conformance checker that comes with the project's shared files, where it is present.
int CheckDump(const std::string& txt) {
  std::string checker = std::string(KOVGRAPH_SOURCE_DIR) + "/../shared/tools/check-dump";
  // -1 means the checker is absent; otherwise the result is the raw std::system status, 0 when the
  // dump conforms.
  if (!std::filesystem::exists(checker)) return -1;
  std::string command = "python3 '" + checker + "' '" + txt + "'";
  return std::system(command.c_str());
}

TEST(ReplayShots, BothModesConformToTheAgreedFormat) {
  ScratchDirectory scratch;
  FakeHost host;
  Machine machine(host);
  ScreenServices& s = machine.services();
  s.SetCursor(3, 3);
  // The quote and backslash need escaping in the dump, and codes 26 and 27 lie outside printable
  // ASCII.
  s.PrintText(Text("quote \" backslash \\ arrows ") + static_cast<char>(26) + static_cast<char>(27));
  WriteShot(machine.display(), scratch.path(), "text");
  s.SetScreenMode(12);
  // 60 rows of 8 pixels fill the 480 lines of mode 12, which makes row 60 below a valid place to
  // print.
  s.SetTextGeometry(80, 60);
  s.kit().KitGraphicsColour(14);
  s.kit().KitFont8();
  s.kit().KitGraphicsText("say \"hi\"", 10, 20, 1);
  s.SetForeground(11);
  s.SetCursor(60, 1);
  s.PrintText("<Q>");
  s.SetPalette(15, 15, 30, 50);
  WriteShot(machine.display(), scratch.path(), "graphics");

  const std::string content = ReadAll(scratch.path() + "/graphics.txt");
  EXPECT_NE(content.find("text 10 20 14 0 1 8 \"say \\\"hi\\\"\"\n"), std::string::npos) << content;
  EXPECT_NE(content.find("print 60 1 11 \"<Q>\"\n"), std::string::npos);
  // Entry 15 is the last of the 16 colours, so its new values must stand right before the line
  // end.
  EXPECT_NE(content.find(" 15,30,50\n"), std::string::npos);

  for (const char* name : {"text", "graphics"}) {
    int status = CheckDump(scratch.path() + "/" + name + ".txt");
    // The skip leaves the test at once, so the content checks come first and run even without the
    // checker.
    if (status == -1) GTEST_SKIP() << "check-dump is not beside the project";
    EXPECT_EQ(status, 0) << name;
  }
}

}  // namespace
}  // namespace kov::tests
