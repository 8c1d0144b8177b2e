#pragma once
// The one road to the program's end: every way the program can stop, as a value the driver that
// ran it turns into its own output and exit status.
#include <string>

#include "screen/HostPort.h"
#include "screen/ScreenServices.h"

namespace kov {

struct ProgramEnding {
  enum class Kind {
    kExit,      // the program ended itself, or its host ended it (the window was closed)
    kBreak,     // Ctrl+C or Ctrl+Break in the line entry
    kHandOver,  // the machine was handed over to the program at handOverPath
    kError,     // an untrapped run-time error was reported
  };
  Kind kind = Kind::kExit;
  // The process's exit status: the program's own, 0 after a break or a hand-over, 1 after an error.
  int status = 0;
  int errorCode = 0;
  std::string handOverPath;
};

// Runs the program until it stops and says how. What a host throws to end a run of its own
// (the replay script running out, a shot that cannot be written) passes through.
ProgramEnding RunToEnd(ScreenServices& services);

// Runs the program on a fresh machine of `host` until it stops; a run the host starts afresh
// (ProgramStartedAfresh) is abandoned whole and the next one starts on a new machine.
ProgramEnding RunToEnd(HostPort& host);

}  // namespace kov
