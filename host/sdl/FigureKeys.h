#pragma once
// The window's figure keys: while a graph is shown, F6 writes a PDF figure of the window shown
// and Shift+F6 one of the whole recording, into the pictures folder beside the screenshots, and
// the desktop's PDF viewer opens it where one is set. The graph drops F6; while it is shown the
// key never reaches it.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kov {

enum class FigureKey { kNone, kShownWindow, kWholeRecording };
FigureKey FigureKeyFor(SDL_Scancode scancode, std::uint16_t modifiers);

// What a figure key asks for: the recording shown, as the program opened it, and the samples of
// the window shown, from 1 (both 0: the whole recording).
struct FigureAsk {
  std::string dataFilePath;
  int firstSample = 0, lastSample = 0;
};

// Writes the figure into `folder` (made if missing), whole or not at all, and returns the file
// written; throws std::runtime_error with the reason. The window is handed one: making a figure
// reads the recording, which the hosts never do themselves.
using FigureWriter = std::function<std::filesystem::path(const FigureAsk& ask, const std::filesystem::path& folder)>;

// Has the desktop's viewer for PDF files open `file`, where one is set (xdg-open, and a default
// application for application/pdf); never waits for the viewer.
void OpenWithDesktopViewer(const std::filesystem::path& file);

}  // namespace kov
