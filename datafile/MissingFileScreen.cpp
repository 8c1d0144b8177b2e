/*
 * Shows which data file is missing, then returns to the main loop.
 */
#include "datafile/MissingFileScreen.h"

#include "state/DataChannel.h"
#include "state/Transfers.h"
#include "ui/Drawing.h"

namespace kov {

void MissingFileScreen(ScreenServices& s, const Text& dataFilePath) {
  s.Beep();
  FillDesktop(s);
  s.SetColours(15, 12);
  DrawBox(s, 10, 17, 14, 62);
  s.SetCursor(12, 21);
  s.SetForeground(15);
  s.PrintText(dataFilePath);
  s.PrintText(" data file DOES NOT EXIST", true);
  s.Pause(5);
  // LoadHeader closes the channel only after all its fields are read, so an error midway leaves it
  // open.
  s.CloseChannel(kDataChannel);
  RestartMainLoop();
}

}  // namespace kov
