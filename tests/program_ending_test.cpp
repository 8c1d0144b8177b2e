// Every way the program stops reaches its driver as one value, with the exit status it implies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/RunToEnd.h"
#include "screen/Machine.h"
#include "screen/StopExceptions.h"
#include "tests/support/FakeHost.h"

namespace kov::tests {
namespace {

using Kind = ProgramEnding::Kind;

// Each case gets a fresh fake host and machine, and stops the program from inside the host's first
// wait. Some cases throw a stop exception there; others queue keys that bring the program to its
// own end. RunToEnd turns either into a ProgramEnding, whose four fields are then compared.
TEST(ProgramEnding, EachWayTheProgramStopsIsOneValue) {
  struct Case {
    const char* what;
    std::function<void(const HostView&)> atFirstWait;
    Kind kind;
    int status;
    // Kept apart from the status: error 53 ends with status 1 and errorCode 53.
    int errorCode;
    std::string handOverPath;
  } cases[] = {
      {"the host ends it", [](const HostView&) { throw ProgramExit{3}; }, Kind::kExit, 3, 0, ""},
      {"the exit confirmation", [](const HostView& view) { Type(view.keyboard, "\r\r"); }, Kind::kExit, 0, 0, ""},
      {"a break in the line entry",
       [](const HostView& view) {
         // Right must come first: without it, the same two Enters end the program, as in the exit
         // case.
         view.keyboard.PushExtended(scan::kRight);
         Type(view.keyboard, "\r\rab\x03");
       },
       Kind::kBreak, 0, 0, ""},
      {"a hand-over", [](const HostView&) { throw ProgramHandedOver{"ZEB.EXE"}; }, Kind::kHandOver, 0, 0, "ZEB.EXE"},
      {"an untrapped error", [](const HostView&) { throw ProgramAborted{53}; }, Kind::kError, 1, 53, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    bool first = true;
    host.onWait = [&](const HostView& view) {
      // Later waits add nothing, so the keys are queued once.
      if (!first) return;
      // Cleared before the call, since a throwing case never returns here.
      first = false;
      c.atFirstWait(view);
    };
    Machine machine(host);
    const ProgramEnding ending = RunToEnd(machine.services());
    EXPECT_EQ(ending.kind, c.kind);
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(ending.errorCode, c.errorCode);
    EXPECT_EQ(ending.handOverPath, c.handOverPath);
  }
}

}  // namespace
}  // namespace kov::tests
