#include "host/sdl/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "host/SmallFile.h"

namespace kov {

namespace {

// Far more than any user-dirs.dirs holds (a few hundred bytes).
constexpr std::size_t kUserDirsLimit = 64 * 1024;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The path of one line `KEY="VALUE"` (blanks allowed around the `=` and after the value), or
// nothing when the line is not such an entry in a form the format allows.
std::optional<std::string> EntryValue(const std::string& line, const std::string& key, const std::string& home) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (line.compare(at, key.size(), key) != 0) return std::nullopt;
  at += key.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != '=') return std::nullopt;
  ++at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  ++at;

  std::string value;
  static const std::string kHomePrefix = "$HOME/";
  if (line.compare(at, kHomePrefix.size(), kHomePrefix) == 0) {
    if (home.empty() || home[0] != '/') return std::nullopt;
    value = home;
    while (!value.empty() && value.back() == '/') value.pop_back();
    at += kHomePrefix.size() - 1;  // the slash stays
  } else if (at >= line.size() || line[at] != '/') {
    return std::nullopt;
  }
  for (;; ++at) {
    if (at >= line.size()) return std::nullopt;  // no closing quote
    const char c = line[at];
    if (c == '"') break;
    // Unquoted, these would make the shell expand something: not a form the format allows.
    if (c == '$' || c == '`' || c == '\0') return std::nullopt;
    if (c == '\\') {
      if (++at >= line.size()) return std::nullopt;
      if (line[at] == '\0') return std::nullopt;
    }
    value += line[at];
  }
  for (++at; at < line.size(); ++at) {
    if (!IsBlank(line[at])) return std::nullopt;
  }
  return value;
}

}  // namespace

std::string HomeFolder() {
  // A relative HOME would put files wherever the program happens to be (the recordings' folder):
  // as the XDG conventions say of their folders, only an absolute one counts.
  std::string home = Variable("HOME");
  if (!home.empty() && home[0] == '/') return home;
  if (const passwd* account = getpwuid(getuid());
      account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') {
    return account->pw_dir;
  }
  return "";
}

std::filesystem::path ConfigHomeFrom(const std::string& configHomeVariable, const std::string& home) {
  if (!configHomeVariable.empty() && configHomeVariable[0] == '/') return configHomeVariable;
  if (!home.empty() && home[0] == '/') return std::filesystem::path(home) / ".config";
  return {};
}

std::filesystem::path ConfigHome() { return ConfigHomeFrom(Variable("XDG_CONFIG_HOME"), HomeFolder()); }

std::string UserDirsEntry(const std::string& fileText, const std::string& key, const std::string& home) {
  std::istringstream lines(fileText);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    if (std::optional<std::string> value = EntryValue(line, key, home)) found = *value;
  }
  return found;
}

PictureFolderSources PictureFolderSourcesFromEnvironment() {
  return PictureFolderSources{Variable("XDG_PICTURES_DIR"), Variable("XDG_CONFIG_HOME"), HomeFolder()};
}

std::filesystem::path PicturesFolder(const PictureFolderSources& sources) {
  if (!sources.picturesVariable.empty() && sources.picturesVariable[0] == '/') return sources.picturesVariable;
  const std::filesystem::path config = ConfigHomeFrom(sources.configHome, sources.home);
  if (!config.empty()) {
    if (std::optional<std::string> text = ReadSmallRegularFile(config / "user-dirs.dirs", kUserDirsLimit)) {
      const std::string entry = UserDirsEntry(*text, "XDG_PICTURES_DIR", sources.home);
      if (!entry.empty()) return entry;
    }
  }
  return sources.home.empty() || sources.home[0] != '/' ? std::filesystem::path("/tmp")
                                                        : std::filesystem::path(sources.home);
}

}  // namespace kov
