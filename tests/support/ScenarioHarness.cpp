/*
 * Runs a script through RunReplay with string streams in place of the console, then turns the
 * output into a ScenarioResult. Files added beforehand lie in the scratch directory, which is
 * current only during the run. The event lines then tell which shots to load from disk.
 */
#include "tests/support/ScenarioHarness.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "programs/Replay.h"
#include "tests/support/TextFiles.h"

namespace kov::tests {
namespace {}  // namespace

// A missing name throws here, where the map's own operator[] would not work on a const map.
const Shot& ScenarioResult::shot(const std::string& name) const {
  auto found = shots.find(name);
  if (found == shots.end()) throw std::runtime_error("no shot named " + name);
  return found->second;
}

bool ScenarioResult::HasEvent(const std::string& line) const {
  return std::find(events.begin(), events.end(), line) != events.end();
}

int ScenarioResult::Count(const std::string& line) const {
  return static_cast<int>(std::count(events.begin(), events.end(), line));
}

void Scenario::AddFile(const std::string& name, const std::string& bytes) { scratch_.Write(name, bytes); }

ScenarioResult Scenario::Run(const std::string& script, bool noVga) {
  const std::string shots = scratch_.PathOf(".shots");
  // Added files stay for the next Run of the same Scenario, but its old shots go, so none can pass
  // for a new one.
  std::filesystem::remove_all(shots);
  std::vector<std::string> arguments = {"--out", shots};
  if (noVga) arguments.push_back("--no-vga");
  arguments.push_back("-");
  std::istringstream input(script);
  std::ostringstream events, errors;
  ScenarioResult result;
  scratch_.Enter();
  result.status = RunReplay(arguments, input, events, errors);
  scratch_.Leave();
  result.events = Lines(events.str());
  result.errors = errors.str();
  for (const std::string& event : result.events) {
    // An event "shot NAME" names the files to read: the first five characters are dropped. A name
    // that occurs twice keeps one entry, read after the run has ended.
    if (event.rfind("shot ", 0) == 0) {
      std::string name = event.substr(5);
      result.shots[name] = ReadShot(shots + "/" + name);
    }
  }
  return result;
}

}  // namespace kov::tests
