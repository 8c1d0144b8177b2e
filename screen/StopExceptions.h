#pragma once
// The ways the program as a whole stops. Each unwinds everything in progress to the program's
// outermost frame, where RunToEnd turns it into a ProgramEnding value for the driver.
#include <string>

namespace kov {

// The program ended itself (EndProgram), or its host ended it (the window was closed).
struct ProgramExit {
  int status;
};

// Ctrl+C or Ctrl+Break in the line entry.
struct ProgramBreak {};

// The machine was handed over to another program (found at `path`).
struct ProgramHandedOver {
  std::string path;
};

// An untrapped run-time error was reported and ended the program.
struct ProgramAborted {
  int code;
};

// The host replaced the run in progress with a new one (a recording opened in one step): nothing
// of the old run is kept, and the program starts again on a fresh machine.
struct ProgramStartedAfresh {};

}  // namespace kov
