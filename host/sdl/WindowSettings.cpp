/*
 * Turns the window's settings into key=value text and back, keeps that text in a file, and fits a
 * kept size to the present screen. Loading checks the file before parsing it, and one bad line
 * discards the whole file rather than leaving settings half filled. Saving follows links first,
 * then writes through a temporary file. The parser and the writer share no table of keys, so a new
 * key has to be added to both.
 */
#include "host/sdl/WindowSettings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <map>

#include "host/SmallFile.h"
#include "host/TemporaryFile.h"
#include "host/sdl/XdgFolders.h"

namespace kov {

namespace {

// Far more than the file ever holds; a larger one is not this program's.
constexpr std::size_t kLargestSettingsFile = 4096;

std::optional<int> KeptSize(const std::string& value) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be the number: "800px" stops before the end, "-5" and "0" fall below 1,
  // and a number too big for an int comes back as an error.
  if (error != std::errc() || end != value.data() + value.size() || number < 1 || number > kLargestKeptSize) {
    return std::nullopt;
  }
  return number;
}

ParsedWindowSettings Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Where a settings file that is a symbolic link (kept in a dotfiles folder) really lives: the end
// of its chain of links, so that the link stays and its target is the file replaced.
std::filesystem::path ThroughLinks(std::filesystem::path file) {
  constexpr int kMostLinks = 40;  // as the system itself follows
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    // The link itself is examined, not what it points to. A file that does not exist yet is no
    // link, so it is returned as it is and a first save can create it.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) return file;
    // A relative target counts from the link's own folder, not from the current one: /a/b/window
    // pointing to ../c/w becomes /a/b/../c/w.
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

}  // namespace

ParsedWindowSettings ParseWindowSettings(const std::string& text) {
  std::map<std::string, std::string> values;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline ends at the end of the text; start then lies past it and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Skipped lines are counted already, so the number in a message matches the one an editor
    // shows.
    if (line.empty() || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(lineNumber);
    if (equals == std::string::npos) return Refused(where + " is not key=value");
    // Split at the first equals sign and nothing trimmed: "width = 800" has the key "width " with
    // a space, which is unknown.
    const std::string key = line.substr(0, equals);
    if (key != "width" && key != "height" && key != "full-screen" && key != "scaling" && key != "screen-width" &&
        key != "screen-height") {
      return Refused(where + ": unknown key");
    }
    // emplace leaves an existing entry alone and says so, which is how a repeated key is noticed.
    if (!values.emplace(key, line.substr(equals + 1)).second) return Refused(where + ": " + key + " given twice");
  }
  if (!values.contains("width") || !values.contains("height")) return Refused("no width and height");
  WindowSettings settings;
  const std::optional<int> width = KeptSize(values["width"]);
  const std::optional<int> height = KeptSize(values["height"]);
  if (!width || !height) return Refused("width and height take 1 to " + std::to_string(kLargestKeptSize));
  settings.size = WindowSize{*width, *height};
  // Each count is 0 or 1, so they differ just when one of the pair is missing. Both missing is
  // accepted and leaves the screen unset.
  if (values.count("screen-width") != values.count("screen-height"))
    return Refused("one screen size without the other");
  if (values.contains("screen-width")) {
    const std::optional<int> screenWidth = KeptSize(values["screen-width"]);
    const std::optional<int> screenHeight = KeptSize(values["screen-height"]);
    if (!screenWidth || !screenHeight) {
      return Refused("screen-width and screen-height take 1 to " + std::to_string(kLargestKeptSize));
    }
    settings.screen = WindowSize{*screenWidth, *screenHeight};
  }
  if (auto it = values.find("full-screen"); it != values.end()) {
    if (it->second != "yes" && it->second != "no") return Refused("full-screen takes yes or no");
    settings.fullScreen = it->second == "yes";
  }
  if (auto it = values.find("scaling"); it != values.end()) {
    if (it->second != "sharp" && it->second != "whole") return Refused("scaling takes sharp or whole");
    settings.scaling = it->second == "whole" ? Scaling::kWhole : Scaling::kSharp;
  }
  return {settings, std::string()};
}

// The screen's two lines are written together or not at all, as the parser demands. Sizes from 1
// to kLargestKeptSize read back as equal settings.
std::string WindowSettingsText(const WindowSettings& settings) {
  return "# kovgraph's window as it was left; written again at every end\n"
         "width=" +
         std::to_string(settings.size.width) + "\nheight=" + std::to_string(settings.size.height) +
         "\nfull-screen=" + (settings.fullScreen ? "yes" : "no") +
         "\nscaling=" + (settings.scaling == Scaling::kWhole ? "whole" : "sharp") + "\n" +
         (settings.screen ? "screen-width=" + std::to_string(settings.screen->width) +
                                "\nscreen-height=" + std::to_string(settings.screen->height) + "\n"
                          : std::string());
}

WindowSize KeptWindowSize(const WindowSettings& kept, WindowSize usable) {
  WindowSize size = kept.size;
  // Smaller in at least one direction and larger in none: kept on 1280x720 and opened on
  // 1920x1080, the kept size is dropped. From 1920x1080 to 1280x1024 the screen is narrower, so
  // the kept size goes on to the check below.
  if (kept.screen && (kept.screen->width < usable.width || kept.screen->height < usable.height) &&
      kept.screen->width <= usable.width && kept.screen->height <= usable.height) {
    return InitialWindowSize(usable.width, usable.height);
  }
  if (size.width > usable.width || size.height > usable.height) {
    // Shrunk as a whole, so a 4:3 window stays 4:3.
    const double factor =
        std::min(static_cast<double>(usable.width) / size.width, static_cast<double>(usable.height) / size.height);
    // The smaller factor makes both sides fit: 1600x1200 on a usable 1280x900 gives 0.8 and 0.75,
    // so 1200x900. The cast rounds down, so neither side can pass the usable area.
    size = WindowSize{static_cast<int>(size.width * factor), static_cast<int>(size.height * factor)};
  }
  // Comes after the shrinking so that the minimum wins, even where the usable area is smaller than
  // it.
  size.width = std::max(size.width, kMinimumWindowSize.width);
  size.height = std::max(size.height, kMinimumWindowSize.height);
  return size;
}

std::filesystem::path WindowSettingsFile() {
  const std::filesystem::path home = ConfigHome();
  // An empty path is passed on as empty, which loading and saving take as nothing to do; appending
  // to it would give a path relative to the current folder.
  return home.empty() ? home : home / "kovgraph" / "window";
}

std::optional<WindowSettings> LoadWindowSettings(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  std::error_code error;
  // Looks at the link itself, so a link whose target is gone does not pass for a first run.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;  // the first run
  const std::optional<std::string> text = ReadSmallRegularFile(file, kLargestSettingsFile);
  if (!text) {
    std::cerr << "kovgraph: ignoring " << file.string() << ": not a small regular file that can be read\n";
    return std::nullopt;
  }
  ParsedWindowSettings parsed = ParseWindowSettings(*text);
  if (!parsed.settings) std::cerr << "kovgraph: ignoring " << file.string() << ": " << parsed.problem << "\n";
  return parsed.settings;
}

void SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
  // Without a known folder there is nowhere to keep the settings, and that is not reported.
  if (file.empty()) return;
  const std::filesystem::path target = ThroughLinks(file);
  try {
    std::error_code error;
    // Makes the folder of the link's target, which may differ from the link's own. The error is
    // not looked at here, and the writing below is tried regardless.
    std::filesystem::create_directories(target.parent_path(), error);
    TemporaryFile written(target.string());
    written.WriteAll(WindowSettingsText(settings));
    // Last, once the whole text is written: a write that throws never gets here, so the earlier
    // settings stay in place.
    written.GiveItsName();
  } catch (const FileNotWritten& failure) {
    std::cerr << "kovgraph: the window's settings are not kept: " << failure.what() << "\n";
  }
}

}  // namespace kov
