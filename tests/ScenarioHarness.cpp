/*
 * Runs a replay script in-process and turns what it leaves behind into values that tests can
 * check. A Scenario owns a temporary directory: AddFile puts data files there, and Run makes it
 * the current directory for the replay, then reads back a Shot for each "shot" event. The current
 * directory belongs to the whole process, so scenarios must not run side by side in threads.
 */
#include "tests/ScenarioHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/PngFile.h"
#include "programs/Replay.h"
#include "host/Cp437.h"

namespace kov::testing {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A file that cannot be opened gives an empty string, which ReadShot then reports as a short shot.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Walks the listing once with i as its position, so the parts must be taken in file order: mode,
// palette (mode 12 only), cursor, screen content.
Shot ReadShot(const std::string& base) {
  Shot shot;
  std::vector<std::string> lines = Lines(ReadAll(base + ".txt"));
  if (lines.size() < 2) throw std::runtime_error("short shot " + base);
  std::size_t i = 0;
  // The fixed offsets skip each line's label: 5 characters here, 8 for the palette, 7 for the
  // cursor.
  shot.mode = std::stoi(lines[i++].substr(5));
  if (shot.mode == 12) {
    std::istringstream palette(lines[i++].substr(8));
    std::string entry;
    while (palette >> entry) shot.paletteEntries.push_back(entry);
  }
  {
    std::istringstream cursor(lines[i++].substr(7));
    std::string visibility;
    cursor >> shot.cursorRow >> shot.cursorColumn >> visibility;
    shot.cursorShown = visibility == "shown";
  }
  if (shot.mode == 0) {
    for (int row = 0; row < 25; ++row) {
      // at() makes a listing that is cut short throw instead of reading past its end.
      std::optional<Text> codes = Utf8ToCp437(lines.at(i++));
      if (!codes) throw std::runtime_error("undecodable row in " + base);
      shot.rows.push_back(*codes);
    }
    ++i;  // "attributes"
    for (int row = 0; row < 25; ++row) {
      const std::string& hex = lines.at(i++);
      std::vector<std::uint8_t> attributes;
      // Two hex digits make one attribute: "0A1F" gives 0x0A, then 0x1F.
      for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
        attributes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
      }
      shot.attributes.push_back(attributes);
    }
  } else {
    for (; i < lines.size(); ++i) {
      if (!lines[i].empty()) shot.drawn.push_back(lines[i]);
    }
  }
  shot.image = ReadPng(base + ".png");
  return shot;
}

}  // namespace

bool Shot::AllAttr(int top, int left, int bottom, int right, std::uint8_t attribute) const {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (Attr(r, c) != attribute) return false;
  return true;
}

bool Shot::AllCode(int top, int left, int bottom, int right, std::uint8_t code) const {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (Code(r, c) != code) return false;
  return true;
}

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

Scenario::Scenario() {
  // mkdtemp writes the unique suffix over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/kovgraph-scenario-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  previousDirectory_ = std::filesystem::current_path().string();
}

Scenario::~Scenario() {
  std::error_code ignored;
  // An exception out of RunReplay skips the way back in Run, so the process may still be inside
  // the directory about to be deleted. File-system errors are ignored because a destructor must
  // not throw.
  std::filesystem::current_path(previousDirectory_, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

void Scenario::AddFile(const std::string& name, const std::string& bytes) {
  std::ofstream file(directory_ + "/" + name, std::ios::binary | std::ios::trunc);
  file << bytes;
}

ScenarioResult Scenario::Run(const std::string& script, bool noVga) {
  std::string shots = directory_ + "/.shots";
  // A second Run starts without the earlier shots, while files from AddFile stay in place.
  std::filesystem::remove_all(shots);
  std::vector<std::string> arguments = {"--out", shots};
  if (noVga) arguments.push_back("--no-vga");
  arguments.push_back("-");
  std::istringstream input(script);
  std::ostringstream events, errors;
  std::filesystem::current_path(directory_);
  ScenarioResult result;
  result.status = RunReplay(arguments, input, events, errors);
  std::filesystem::current_path(previousDirectory_);
  result.events = Lines(events.str());
  result.errors = errors.str();
  for (const std::string& event : result.events) {
    if (event.rfind("shot ", 0) == 0) {
      // "shot graph" gives "graph", read from graph.txt and graph.png under .shots.
      std::string name = event.substr(5);
      result.shots[name] = ReadShot(shots + "/" + name);
    }
  }
  return result;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace kov::testing
