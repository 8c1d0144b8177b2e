#pragma once
// Ways the program as a whole stops. They unwind everything in progress to the program's
// outermost frame, where the host that runs it turns them into an exit.
#include <string>

namespace kov {

// The program ended itself (EndProgram, Ctrl+C in the line entry, an untrapped error's report
// or the window closed).
struct ProgramExit {
  int status;
};

// The machine was handed over to another program (found at `path`).
struct ProgramHandedOver {
  std::string path;
};

}  // namespace kov

namespace kov {

// An untrapped run-time error was reported and ended the program.
struct ProgramAborted {
  int code;
};

}  // namespace kov
