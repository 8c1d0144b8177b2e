// The shell's error trap and the end of the program, with the whole program run on a fake host
// whose key waits can fail like any other operation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"
#include "screen/StopExceptions.h"
#include "tests/support/FakeHost.h"
#include "tests/support/MachineTest.h"
#include "tests/support/ScratchDirectory.h"

namespace kov::tests {
namespace {

// A host that also lets a test look at the screen while the program pauses.
class TrapHost : public FakeHost {
 public:
  void Pause(const HostView& machine, int seconds) override {
    if (onPause) onPause(machine);
    FakeHost::Pause(machine, seconds);
  }
  std::function<void(const HostView&)> onPause;
};

// What the program shows while it waits for a key: the main screen, the no-VGA screen or
// something else.
std::string WaitingOn(const Display& d) {
  if (DisplayText(d, 24, 1, 34) == "KOVALENTOMETER DATA GRAPH ver 2.00") return "main";
  if (DisplayText(d, 12, 1, 54) == "Sorry...this program requires VGA graphics capability.") return "novga";
  return "other";
}

struct TrapRun {
  std::vector<std::string> events;
  int beeps = 0;
  bool aborted = false;
};

// Runs the program and raises `codes` one after the other, each at the first key wait of a
// main screen. Nothing else is typed but one key for the no-VGA screen.
TrapRun RunRaising(const std::vector<int>& codes) {
  ScratchDirectory directory;  // empty, so no ZEB.EXE is found there
  directory.Enter();
  TrapHost host;
  Machine machine(host);
  TrapRun run;
  std::size_t next = 0;
  host.onWait = [&](const HostView& view) {
    const std::string on = WaitingOn(view.display);
    run.events.push_back("wait " + on);
    if (on == "novga") view.keyboard.PushCharacter('x');
    if (on == "main" && next < codes.size()) Raise(codes[next++], "a key wait");
  };
  host.onPause = [&](const HostView& view) {
    const Display& d = view.display;
    const bool whiteOnRed = d.At(12, 21).attribute == 0x4F && d.At(10, 17).code == 218;
    run.events.push_back(whiteOnRed ? "box \"" + DisplayText(d, 12, 21, 25) + "\"" : "pause");
  };
  try {
    RunKovgraph(machine.services());
  } catch (const NoMoreKeys&) {
  } catch (const ProgramAborted&) {
    run.aborted = true;
  }
  run.beeps = host.beeps;
  for (int seconds : host.pauses) EXPECT_EQ(seconds, 5);
  return run;
}

// The box names the data file, whose path is still empty here.
const char* kBox = "box \" data file DOES NOT EXIST\"";

TEST(ErrorTrap, ResumesByTheCodeAlone) {
  struct Case {
    int code;
    std::vector<std::string> events;
    int beeps;
  } cases[] = {
      // An error 5 shows the no-VGA screen although the display has VGA; the hand-over then
      // finds no ZEB, and that error 53 shows the missing-file box.
      {kIllegalFunctionCall, {"wait main", "wait novga", kBox, "wait main"}, 2},
      {kBadFileNameOrNumber, {"wait main", kBox, "wait main"}, 1},
      {kFileNotFound, {"wait main", kBox, "wait main"}, 1},
      {kOverflow, {"wait main", kBox, "wait main"}, 1},
      {kInputPastEndOfFile, {"wait main", kBox, "wait main"}, 1},
      {kPathFileAccessError, {"wait main", kBox, "wait main"}, 1},
      {kTooManyFiles, {"wait main", kBox, "wait main"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TrapRun run = RunRaising({c.code});
    EXPECT_EQ(run.events, c.events);
    EXPECT_EQ(run.beeps, c.beeps);
    EXPECT_FALSE(run.aborted);
  }
}

TEST(ErrorTrap, AnotherErrorAfterTheMissingFileBoxIsTrappedAgain) {
  // After a code other than 5, 52 and 53 the trap is armed again, so that a second failure
  // shows the box again instead of ending the program.
  TrapRun run = RunRaising({kInputPastEndOfFile, kOverflow, kFileNotFound});
  const std::vector<std::string> expected = {"wait main", kBox, "wait main", kBox, "wait main", kBox, "wait main"};
  EXPECT_EQ(run.events, expected);
  EXPECT_FALSE(run.aborted);
}

TEST(ExitConfirmation, EnterEndsWithTheScreenAsItWasAndLightGreyOnBlack) {
  FakeHost host;
  Machine machine(host);
  machine.keyboard().PushCharacter(13);
  machine.keyboard().PushCharacter(13);
  int status = -1;
  try {
    RunKovgraph(machine.services());
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 0);
  const Display& d = machine.display();
  EXPECT_EQ(d.mode, 0);
  // The bar, the pop-up with its entry no longer highlighted, and the help line stay.
  EXPECT_EQ(DisplayText(d, 1, 1, 22), " Exit    Select displa");
  EXPECT_EQ(d.At(1, 1).attribute, 0x3F);
  EXPECT_EQ(DisplayText(d, 2, 1, 9), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(DisplayText(d, 3, 1, 9), "\xB3 Exit  \xB3");
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(d.At(3, c).attribute, 0x3F) << c;
  EXPECT_EQ(d.At(3, 10).attribute, 0x00);
  EXPECT_EQ(DisplayText(d, 25, 22, 37), "Press RETURN to exit or ESC to cancel");
  EXPECT_EQ(d.At(25, 1).attribute, 0x30);
  EXPECT_EQ(d.At(12, 40).attribute, 0x88);
  EXPECT_EQ(machine.console().Foreground(), 7);
  EXPECT_EQ(machine.console().Background(), 0);
  EXPECT_EQ(host.beeps, 0);
}

}  // namespace
}  // namespace kov::tests
