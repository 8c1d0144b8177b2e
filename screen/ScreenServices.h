#pragma once
// The layer through which the program reaches the machine: console, keyboard and line entry,
// file channels, sound, time and program control, the canvas and the screen kit. Everything
// here runs on the program's one thread; waiting is done by the host.
#include <cstdint>
#include <optional>

#include "screen/Channels.h"
#include "screen/Console.h"
#include "screen/Display.h"
#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/Kit.h"
#include "screen/Text.h"

namespace kov {

class Machine;

// The colour switch the program gives with the text mode; it changes nothing visible.
constexpr int kNoColourSwitch = 0;

class ScreenServices {
 public:
  ScreenServices(const ScreenServices&) = delete;
  ScreenServices& operator=(const ScreenServices&) = delete;

  // Display modes: kTextMode or kGraphicsMode (error 5 otherwise, and for graphics without VGA)
  void SetScreenMode(int mode, int colourSwitch = kNoColourSwitch);
  void SetTextGeometry(int columns, int rows);

  // Console
  void SetCursor(std::optional<int> row, std::optional<int> column) { console_.SetCursor(row, column); }
  void HideCursor() { console_.HideCursor(); }
  void SetColours(int foreground, int background) { console_.SetColours(foreground, background); }
  void SetForeground(int foreground) { console_.SetForeground(foreground); }
  void PrintText(const Text& text, bool newline = false) { console_.PrintText(text, newline); }
  void PrintInteger(std::int16_t value, bool newline = false);
  void PrintSingle(float value, bool newline = false);
  void ClearScreen() { console_.ClearScreen(); }

  // Keyboard
  Text ReadKeyWait();
  Text PollKey();
  void WaitForKey();  // blocks until a key is waiting; takes nothing
  Text ReadTextLine();
  float ReadNumberLine();

  // Files
  void OpenForReading(const Text& path, int channel) { channels_.OpenForReading(path, channel); }
  void CloseChannel(int channel) { channels_.CloseChannel(channel); }
  Text ReadField(int channel) { return channels_.ReadField(channel); }

  // What the program tells its host about what the screen shows (HostPort::GraphShown).
  void NoticeGraphShown(const Text& dataFilePath) { host_.GraphShown(dataFilePath); }
  void NoticeGraphLeft() { host_.GraphLeft(); }
  void NoticeGraphWindow(const GraphWindowNotice& notice) { host_.GraphWindowShown(notice); }
  void NoticeGraphRecording(const RecordingNotice& notice) { host_.GraphRecordingShown(notice); }
  void NoticeMenuShown(const MenuNotice& notice) { host_.MenuShown(notice); }
  void NoticeMenuLeft() { host_.MenuLeft(); }
  void NoticeKeyPlaces(const std::vector<KeyPlace>& places) { host_.KeyPlacesShown(places); }
  void NoticeMissingFileShown(const MissingFileNotice& notice) { host_.MissingFileShown(notice); }

  // Sound, time and program control
  void Beep() { host_.Beep(); }
  void Pause(int seconds);
  [[noreturn]] void RunProgram(const Text& name);
  [[noreturn]] void EndProgram();

  // The trap: armed once; a trapped error is handed to the program's handler in place of the
  // failing operation. While the handler has not resumed the program, errors are not trapped.
  void SetErrorTrap() { trapArmed_ = true; }
  bool TrapArmed() const { return trapArmed_; }
  // Prints the report of an untrapped error, closes all channels and ends the program (status 1).
  [[noreturn]] void ReportUntrapped(int code, const char* operation);

  // Canvas (graphics mode only; error 5 in text mode, except ClearViewport, which then does nothing)
  void SetPalette(int colour, int red, int green, int blue);
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void DrawRectangle(int x1, int y1, int x2, int y2, int colour);
  void FillRectangle(int x1, int y1, int x2, int y2, int colour);
  void SetViewport(int x1, int y1, int x2, int y2, int fill, int border);
  void ClearViewport();

  // The screen kit
  Kit& kit() { return kit_; }

 private:
  friend class Machine;
  ScreenServices(HostPort& host, Display& display, Console& console, Kit& kit, Keyboard& keyboard, Channels& channels)
      : host_(host), display_(display), console_(console), kit_(kit), keyboard_(keyboard), channels_(channels) {}

  void RequireGraphics(const char* operation) const;
  HostView View() { return HostView{display_, keyboard_}; }

  HostPort& host_;
  Display& display_;
  Console& console_;
  Kit& kit_;
  Keyboard& keyboard_;
  Channels& channels_;
  bool trapArmed_ = false;
};

}  // namespace kov
