#include "host/sdl/Screenshot.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "host/PngFile.h"
#include "host/TemporaryFile.h"

namespace kov {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted path, absolute or starting
// with "$HOME/"; empty when the file has none.
std::string PicturesEntry(const std::filesystem::path& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const std::size_t end = line.rfind('"');
    if (end <= start + key.size() - 1) continue;
    std::string value = line.substr(start + key.size(), end - start - key.size());
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    if (!value.empty() && value[0] == '/') found = value;
  }
  return found;
}

}  // namespace

PictureFolderSources PictureFolderSourcesFromEnvironment() {
  std::string home = Variable("HOME");
  if (home.empty()) {
    // No HOME in the environment: the account's own home folder.
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
      home = account->pw_dir;
    }
  }
  return PictureFolderSources{Variable("XDG_PICTURES_DIR"), Variable("XDG_CONFIG_HOME"), home};
}

std::filesystem::path PicturesFolder(const PictureFolderSources& sources) {
  if (!sources.picturesVariable.empty() && sources.picturesVariable[0] == '/') return sources.picturesVariable;
  std::filesystem::path config;
  if (!sources.configHome.empty() && sources.configHome[0] == '/') {
    config = sources.configHome;
  } else if (!sources.home.empty()) {
    config = std::filesystem::path(sources.home) / ".config";
  }
  if (!config.empty()) {
    const std::string entry = PicturesEntry(config / "user-dirs.dirs", sources.home);
    if (!entry.empty()) return entry;
  }
  return sources.home.empty() ? std::filesystem::path("/tmp") : std::filesystem::path(sources.home);
}

std::string ScreenshotName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char name[64];
  std::strftime(name, sizeof name, "kovgraph-%Y%m%d-%H%M%S.png", &local);
  return name;
}

std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder, std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
  const std::string name = ScreenshotName(when);
  const std::string stem = name.substr(0, name.size() - 4);
  std::filesystem::path target = folder / name;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = folder / (stem + "-" + std::to_string(n) + ".png");
  }
  TemporaryFile file(target.string());
  file.Close();
  WritePng(file, image);
  file.GiveItsName();
  return target;
}

}  // namespace kov
