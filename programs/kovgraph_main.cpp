// kovgraph: the viewer in a window. No arguments; the data files are read from the current
// directory.
#include <iostream>
#include <memory>

#include "app/ProgramEnding.h"
#include "host/sdl/SdlHost.h"
#include "host/sdl/SdlWindow.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"

int main(int argc, char** /*argv*/) {
  if (argc > 1) {
    std::cerr << "usage: kovgraph\n"
                 "kovgraph takes no arguments: start it in the folder that holds the .KOV data files.\n";
    return 2;
  }
  std::unique_ptr<kov::SdlHost> host;
  try {
    host = std::make_unique<kov::SdlHost>();
  } catch (const kov::DisplayUnavailable& failure) {
    std::cerr << "kovgraph: needs a graphical display and could not open one (" << failure.what()
              << "); use kovgraph-replay to run without a display\n";
    return 1;
  }
  kov::Machine machine(*host);
  const kov::ProgramEnding ending = kov::RunToEnd(machine.services());
  if (ending.kind == kov::ProgramEnding::Kind::kError) {
    // The report is on the screen too, but the window closes with the program.
    std::cerr << "kovgraph: " << kov::ErrorMessage(ending.errorCode) << "\n";
  }
  return ending.status;
}
