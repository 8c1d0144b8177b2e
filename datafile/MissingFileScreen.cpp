#include "app/Transfers.h"
#include "datafile/MissingFile.h"
#include "ui/Drawing.h"

namespace kov {

void MissingFileScreen(Program& p) {
  ScreenServices& s = p.s;
  s.Beep();
  FillDesktop(s);
  s.SetColours(15, 12);
  DrawBox(s, 10, 17, 14, 62);
  s.SetCursor(12, 21);
  s.SetForeground(15);
  s.PrintText(p.settings.dataFilePath);
  s.PrintText(" data file DOES NOT EXIST", true);
  s.Pause(5);
  s.CloseChannel(1);
  RestartMainLoop();
}

}  // namespace kov
