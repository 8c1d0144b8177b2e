#pragma once
// What the window keeps between runs: its size in a window, whether it was full screen, and the
// scaling mode, in $XDG_CONFIG_HOME/kovgraph/window. The file is the desktop's, so it is read as
// untrusted input: a value out of range or a line that is not one of these is a reason to
// ignore the file, never to refuse to start.
#include <filesystem>
#include <optional>
#include <string>

#include "host/sdl/PictureScaler.h"

namespace kov {

struct WindowSettings {
  WindowSize size;  // in a window (the size it goes back to from full screen)
  bool fullScreen = false;
  Scaling scaling = Scaling::kSharp;
  // The usable area of the screen it was kept on; nothing in a file from before it was kept.
  std::optional<WindowSize> screen;
  bool operator==(const WindowSettings&) const = default;
};

// The size to open with on a screen whose usable area is `usable`. Kept on this screen (or on
// one not recorded): the kept size. Kept on a larger screen, or too large for this one: shrunk,
// keeping its shape, to fit. Kept on a smaller screen: the size a first start would take here,
// since the size then only fitted that screen. Never below the minimum.
WindowSize KeptWindowSize(const WindowSettings& kept, WindowSize usable);

// The largest width or height a kept size may have: far beyond any display.
inline constexpr int kLargestKeptSize = 16384;

// The settings in `text`, or why it holds none: every line "key=value" (width, height,
// full-screen yes/no, scaling sharp/whole) or a comment, each key once, width and height given.
struct ParsedWindowSettings {
  std::optional<WindowSettings> settings;
  std::string problem;
};
ParsedWindowSettings ParseWindowSettings(const std::string& text);
std::string WindowSettingsText(const WindowSettings& settings);

// $XDG_CONFIG_HOME/kovgraph/window (or ~/.config/...); empty when no folder is known.
std::filesystem::path WindowSettingsFile();

// The kept settings; nothing when there are none. A file that is there but cannot be read or
// used is reported in one line on standard error and passed over.
std::optional<WindowSettings> LoadWindowSettings(const std::filesystem::path& file);
// Written whole or not at all (a temporary file renamed); a failure is one line on standard
// error. A file that is a symbolic link stays one: its target is written.
void SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace kov
