// kovgraph: the viewer in a window. The program reads its recordings from the current
// directory; the one optional argument chooses that directory, or names a recording to open.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/RunToEnd.h"
#include "app/SetUpPlan.h"
#include "host/OneStepOpening.h"
#include "host/StreamWrite.h"
#include "host/sdl/LastFolder.h"
#include "host/sdl/SdlHost.h"
#include "host/sdl/SdlWindow.h"
#include "host/sdl/StartFailureReport.h"
#include "host/sdl/StartingFolder.h"
#include "host/sdl/WindowSettings.h"
#include "programs/Version.h"
#include "screen/RuntimeError.h"

namespace {

constexpr const char* kUsage = "usage: kovgraph [RECORDING.KOV | FOLDER]\n";

constexpr const char* kHelp =
    "Shows the recordings (.KOV files) of a KOVALENTOMETER voltage data logger as graphs.\n"
    "\n"
    "kovgraph reads the recordings of the folder it is started in. Given a FOLDER, it starts\n"
    "there; given a RECORDING, it starts in the recording's folder and shows its graph at once.\n"
    "Started in a folder without recordings, it opens in the folder of the recording last\n"
    "shown, or else in the examples. A recording dropped on the window is shown the same way.\n"
    "A recording whose name the file-name dialog cannot take is typed by its short name\n"
    "(CAPACI~1 for Capacitor-charge-2026.kov); the title names it while its graph is shown.\n"
    "\n"
    "Keys of the window (never passed to the program):\n"
    "  Alt+Enter, F11    full screen or a window\n"
    "  F12               sharp scaling to any size, or whole-number scaling: every pixel of\n"
    "                    either screen an exact block, by whole factors across and down\n"
    "                    chosen per screen to come closest to 4:3 at the largest that fits\n"
    "  Ctrl+F5, Print    save the screen as kovgraph-YYYYMMDD-HHMMSS.png in the pictures\n"
    "                    folder (desktops often keep Print for themselves); where it went is\n"
    "                    shown over the picture, also in full screen\n"
    "\n"
    "The window's size, full screen and scaling are kept in $XDG_CONFIG_HOME/kovgraph/window.\n"
    "\n"
    "Options:\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "kovgraph-replay runs the same program without a display.\n";

// --help and --version are the whole command line or refused, like any other misuse.
bool AloneOnTheLine(const std::string& option, int argc) {
  if (argc == 2) return true;
  std::cerr << "kovgraph: " << option << " takes no other arguments\n" << kUsage << "Try 'kovgraph --help' for more.\n";
  return false;
}

// --help and --version: 0 once the text is written, 3 (as kovgraph-replay) when it cannot be.
int PrintOut(const std::string& text) {
  if (std::optional<std::string> failure = kov::WriteFailure(std::cout, text)) {
    std::cerr << "kovgraph: cannot write to standard output" << *failure << "\n";
    return 3;
  }
  return 0;
}

// Enters the folder an argument names, or the folder of the recording it names, which the first
// run then opens; a message on standard error and false when neither can be.
bool EnterArgument(const std::string& argument, kov::SdlHostOptions& options) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(argument, error)) {
    if (chdir(argument.c_str()) == 0) return true;
    std::cerr << "kovgraph: cannot enter " << argument << ": " << std::strerror(errno) << "\n";
    return false;
  }
  std::variant<kov::OneStepOpening, std::string> plan = kov::PlanOneStepOpening(argument);
  if (auto* problem = std::get_if<std::string>(&plan)) {
    std::cerr << "kovgraph: " << *problem << "\n";
    return false;
  }
  const kov::OneStepOpening& opening = std::get<kov::OneStepOpening>(plan);
  if (std::optional<std::string> problem = kov::EnterFolder(opening)) {
    std::cerr << "kovgraph: " << *problem << "\n";
    return false;
  }
  options.opening = opening;
  return true;
}

// Started with nothing to show, the window opens where there is something: in the folder last
// opened, or in the examples. Where neither can be entered, it stays.
void EnterStartingFolder() {
  if (kov::HoldsRecordings(".")) return;
  const std::optional<std::string> folder =
      kov::StartingFolder(kov::ReadLastFolder(kov::LastFolderFile()), kov::ExamplesFolders());
  if (folder && chdir(folder->c_str()) != 0) {
    std::cerr << "kovgraph: cannot enter " << *folder << ": " << std::strerror(errno) << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  kov::StartFailureReport report;
  std::string path;
  bool pathGiven = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!optionsEnded && argument == "--help") {
      if (!AloneOnTheLine(argument, argc)) return 2;
      return PrintOut(std::string(kUsage) + "\n" + kHelp);
    }
    if (!optionsEnded && argument == "--version") {
      if (!AloneOnTheLine(argument, argc)) return 2;
      return PrintOut(std::string("kovgraph ") + kov::kVersion + "\n");
    }
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if ((!optionsEnded && argument.size() > 1 && argument[0] == '-') || pathGiven) {
      std::cerr << (pathGiven ? "kovgraph: one recording or folder at most\n"
                              : "kovgraph: unknown option " + argument + "\n")
                << kUsage << "Try 'kovgraph --help' for more.\n";
      return 2;
    }
    path = argument;
    pathGiven = true;
  }

  kov::SdlHostOptions options;
  options.settingsFile = kov::WindowSettingsFile();
  options.oneStepPlan = [](const kov::Text& typed) { return kov::OneStepSetUpKeys(typed); };
  if (pathGiven) {
    if (!EnterArgument(path, options)) return 2;
  } else {
    EnterStartingFolder();
  }

  std::unique_ptr<kov::SdlHost> host;
  try {
    host = std::make_unique<kov::SdlHost>(options);
  } catch (const kov::DisplayUnavailable& failure) {
    std::cerr << "kovgraph: needs a graphical display and could not open one (" << failure.what()
              << "); use kovgraph-replay to run without a display\n";
    return 1;
  } catch (const std::exception& failure) {
    // What the system would not give at start-up (a thread, memory): said, never an abort.
    std::cerr << "kovgraph: " << failure.what() << "\n";
    return 1;
  }
  report.Started();
  const kov::ProgramEnding ending = kov::RunToEnd(*host);
  if (ending.kind == kov::ProgramEnding::Kind::kError) {
    // The report is on the screen too, but the window closes with the program.
    std::cerr << "kovgraph: " << kov::ErrorMessage(ending.errorCode) << "\n";
  } else if (ending.kind == kov::ProgramEnding::Kind::kBreak) {
    // The console would have shown the break; the window closes with the program.
    std::cerr << "kovgraph: *Break*\n";
  }
  return ending.status;
}
