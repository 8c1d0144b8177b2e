// kovgraph: the viewer in a window. The program reads its recordings from the current
// directory; the one optional argument chooses that directory, or names a recording to open.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
#include "programs/ProgramOverviewPlan.h"
#include "programs/ProgramZoomPlan.h"
#include "programs/Version.h"
#include "programs/WindowCommandLine.h"
#include "programs/WindowFigure.h"
#include "programs/thumbnailer/Thumbnailer.h"
#include "screen/RuntimeError.h"

namespace {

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
  // A file named like a recording that the viewer cannot show is refused before any window
  // opens, by the thumbnailer's own verdict; one it cannot read here opens on the viewer's box.
  if (std::optional<std::string> why = kov::WhyNoGraph(argument)) {
    std::cerr << "kovgraph: " << fs::path(argument).filename().string() << " is not shown: " << *why << "\n";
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
void EnterStartingFolder(kov::SdlHostOptions& options) {
  // A folder that can be entered but not listed is where the user started: say so, and stay,
  // rather than open another folder as if this one were empty.
  if (std::optional<std::string> problem = kov::FolderListingProblem(".")) {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    options.startNotice = "Cannot list the recordings in " + here + ": " + *problem;
    std::cerr << "kovgraph: cannot list the recordings in " << here << ": " << *problem << "\n";
    return;
  }
  if (kov::HoldsRecordings(".")) return;
  const std::optional<std::string> folder =
      kov::StartingFolder(kov::ReadLastFolder(kov::LastFolderFile()), kov::ExamplesFolders());
  if (folder && chdir(folder->c_str()) != 0) {
    std::cerr << "kovgraph: cannot enter " << *folder << ": " << std::strerror(errno) << "\n";
  }
}

int RunWindow(int argc, char** argv) {
  kov::StartFailureReport report;
  const kov::ParsedWindowArguments parsed = kov::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.kind) {
    case kov::ParsedWindowArguments::Kind::kShowHelp: return PrintOut(kov::WindowUsage() + "\n" + kov::WindowHelp());
    case kov::ParsedWindowArguments::Kind::kShowVersion:
      return PrintOut(std::string("kovgraph ") + kov::kVersion + "\n");
    case kov::ParsedWindowArguments::Kind::kProblem:
      std::cerr << "kovgraph: " << parsed.problem << "\n" << kov::WindowUsage() << "Try 'kovgraph --help' for more.\n";
      return 2;
    case kov::ParsedWindowArguments::Kind::kRun: break;
  }

  kov::SdlHostOptions options;
  options.settingsFile = kov::WindowSettingsFile();
  options.whyNoGraph = [](const std::string& path) { return kov::WhyNoGraph(path); };
  options.oneStepPlan = [](const kov::Text& typed) { return kov::OneStepSetUpKeys(typed); };
  options.zoomPlan = kov::ProgramZoomPlan();
  options.overviewPlan = kov::ProgramOverviewMoves();
  options.figureWriter = [](const kov::FigureAsk& ask, const std::filesystem::path& folder) {
    return kov::WriteWindowFigure(ask, folder, std::time(nullptr));
  };
  if (parsed.request.path) {
    if (!EnterArgument(*parsed.request.path, options)) return 2;
  } else {
    EnterStartingFolder(options);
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

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunWindow(argc, argv);
  } catch (const std::exception& failure) {
    // What the system would not give on the way (memory, a folder that went): said, never an abort.
    std::cerr << "kovgraph: " << failure.what() << "\n";
    return 1;
  }
}
