#pragma once
// Runs kovgraph-replay in-process on a script, in a scratch directory that serves as the
// program's current directory, and reads back the events and shots it wrote.
#include <map>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/Shot.h"

namespace kov::tests {

struct ScenarioResult {
  int status = -1;
  std::vector<std::string> events;  // the lines written on standard output
  std::string errors;
  std::map<std::string, Shot> shots;

  const Shot& shot(const std::string& name) const;
  bool HasEvent(const std::string& line) const;
  int Count(const std::string& line) const;
};

class Scenario {
 public:
  // A file in the program's current directory.
  void AddFile(const std::string& name, const std::string& bytes);
  ScenarioResult Run(const std::string& script, bool noVga = false);
  const std::string& directory() const { return scratch_.path(); }

 private:
  ScratchDirectory scratch_;
};

}  // namespace kov::tests
