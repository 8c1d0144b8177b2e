/*
 * Carries out the program's requests on the display, console, keyboard and channels it shares with
 * the rest of the machine. Waiting is left to the host, which fills the same keyboard buffer that
 * the key reads then empty. The argument and mode checks made here raise before anything is
 * changed, so an error handler finds the state as it was. The calls that end or replace the
 * program close the channels before they leave.
 */
#include "screen/ScreenServices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "screen/Conversions.h"
#include "screen/ErrnoCodes.h"
#include "screen/LineEntry.h"
#include "screen/RuntimeError.h"
#include "screen/StopExceptions.h"

namespace kov {

// Both checks come before the first assignment, so a refused mode keeps the old screen. The
// console is reset last, with the new mode and row count already in place.
void ScreenServices::SetScreenMode(int mode, int /*colourSwitch*/) {
  if (mode != kTextMode && mode != kGraphicsMode) Raise(kIllegalFunctionCall, "SetScreenMode");
  if (mode == kGraphicsMode && !host_.HasVga()) Raise(kIllegalFunctionCall, "SetScreenMode");
  display_.mode = mode;
  display_.rows = mode == kTextMode ? 25 : 30;
  display_.canvas.Reset();
  display_.drawnTexts.clear();
  console_.ResetForMode();
}

void ScreenServices::SetTextGeometry(int columns, int rows) {
  bool accepted =
      columns == Display::kColumns && (display_.mode == kTextMode ? rows == 25 : (rows == 30 || rows == 60));
  if (!accepted) Raise(kIllegalFunctionCall, "SetTextGeometry");
  // Asking for the row count already set keeps the picture; only a real change clears pixels and
  // text.
  if (rows == display_.rows) return;
  display_.rows = rows;
  std::fill_n(display_.canvas.MutablePixels(), Canvas::kWidth * Canvas::kHeight, 0);
  console_.ClearScreen();
}

void ScreenServices::PrintInteger(std::int16_t value, bool newline) {
  console_.PrintText(NumberText(value) + " ", newline);
}

void ScreenServices::PrintSingle(float value, bool newline) { console_.PrintText(NumberText(value) + " ", newline); }

void ScreenServices::WaitForKey() {
  while (!keyboard_.HasKey()) host_.WaitForKey(View());
}

// A key without a character gives just the code 0. Its scan code is taken and dropped, or the next
// read would see it as a key: Up is 0 and 72, and 72 alone reads as H.
Text ScreenServices::ReadKeyWait() {
  WaitForKey();
  std::uint8_t code = keyboard_.Take();
  if (code == 0 && keyboard_.HasKey()) keyboard_.Take();
  return Text(1, static_cast<char>(code));
}

// Unlike ReadKeyWait, this keeps the scan code: Up gives two characters, 0 and 72, and no key
// gives an empty text.
Text ScreenServices::PollKey() {
  if (!keyboard_.HasKey()) return Text();
  Text key(1, static_cast<char>(keyboard_.Take()));
  if (key[0] == 0 && keyboard_.HasKey()) key += static_cast<char>(keyboard_.Take());
  return key;
}

Text ScreenServices::ReadTextLine() { return LineEntry(host_, display_, console_, keyboard_, channels_).ReadText(); }

float ScreenServices::ReadNumberLine() {
  return LineEntry(host_, display_, console_, keyboard_, channels_).ReadNumber();
}

void ScreenServices::Pause(int seconds) {
  if (seconds < 0) Raise(kIllegalFunctionCall, "Pause");
  host_.Pause(View(), seconds);
}

void ScreenServices::RunProgram(const Text& name) {
  Text fileName = name;
  std::size_t slash = fileName.find_last_of('/');
  std::size_t dot = fileName.find_last_of('.');
  // A dot counts as an extension only after the last slash: PROG becomes PROG.EXE, while PROG.COM
  // stays.
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) fileName += ".EXE";
  // Only the current directory is searched: a name with a directory part is not a program here.
  if (fileName.find('/') != Text::npos || fileName.find('\0') != Text::npos) {
    Raise(kFileNotFound, "RunProgram");
  }
  Text found = FindOnDisk(fileName);
  struct stat info {};
  if (stat(found.c_str(), &info) != 0) Raise(ProgramLookupErrorCode(errno), "RunProgram");
  if (!S_ISREG(info.st_mode) || access(found.c_str(), R_OK) != 0) Raise(kPathFileAccessError, "RunProgram");
  // Closed only after the file has passed its checks, so a failed lookup leaves the program's
  // channels open for its error handler.
  channels_.CloseAll();
  host_.HandOver(found);
  std::terminate();  // a host whose HandOver returns has broken its promise
}

void ScreenServices::EndProgram() {
  channels_.CloseAll();
  throw ProgramExit{0};
}

void ScreenServices::ReportUntrapped(int code, const char* operation) {
  // The report starts on a fresh line; with a wrap pending the column test alone would not settle
  // that.
  if (console_.Column() != 1 || console_.PendingWrap()) console_.LineEnd();
  Text report = ErrorMessage(code);
  if (operation != nullptr && *operation != '\0') report += Text(" in ") + operation;
  console_.PrintText(report, true);
  channels_.CloseAll();
  throw ProgramAborted{code};
}

// The drawing calls run this first, so in text mode they raise under their own name and leave the
// canvas alone.
void ScreenServices::RequireGraphics(const char* operation) const {
  if (display_.mode != kGraphicsMode) Raise(kIllegalFunctionCall, operation);
}

void ScreenServices::SetPalette(int colour, int red, int green, int blue) {
  RequireGraphics("SetPalette");
  display_.canvas.SetPalette(colour, red, green, blue);
  display_.Touch();
}

void ScreenServices::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics("DrawLine");
  display_.canvas.DrawLine(x1, y1, x2, y2, colour);
  display_.Touch();
}

void ScreenServices::DrawRectangle(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics("DrawRectangle");
  display_.canvas.DrawRectangle(x1, y1, x2, y2, colour);
  display_.Touch();
}

void ScreenServices::FillRectangle(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics("FillRectangle");
  display_.canvas.FillRectangle(x1, y1, x2, y2, colour);
  display_.Touch();
}

void ScreenServices::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  RequireGraphics("SetViewport");
  display_.canvas.SetViewport(x1, y1, x2, y2, fill, border);
  display_.Touch();
}

void ScreenServices::ClearViewport() {
  if (display_.mode != kGraphicsMode) return;
  display_.canvas.ClearViewport();
  display_.Touch();
}

}  // namespace kov
