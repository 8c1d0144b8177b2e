// kovgraph: the viewer in a window. No arguments; the data files are read from the current
// directory.
#include <iostream>
#include <memory>

#include "app/Shell.h"
#include "host/SdlHost.h"
#include "screen/ProgramEnd.h"
#include "screen/RuntimeError.h"
#include "screen/ScreenServices.h"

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
  kov::ScreenServices machine(*host);
  try {
    kov::RunKovgraph(machine);
  } catch (const kov::ProgramExit& exit) {
    return exit.status;
  } catch (const kov::ProgramAborted& aborted) {
    // The report is on the screen too, but the window closes with the program.
    std::cerr << "kovgraph: " << kov::ErrorMessage(aborted.code) << "\n";
    return 1;
  }
}
