/*
 * Tells the user that VGA graphics are needed, and hands over to ZEB only after a key press.
 */
#include "app/NoVgaScreen.h"

namespace kov {

void NoVgaScreen(ScreenServices& s) {
  s.Beep();
  s.ClearScreen();
  s.SetForeground(7);
  s.SetCursor(12, 1);
  s.PrintText("Sorry...this program requires VGA graphics capability.", true);
  s.SetCursor(14, 1);
  s.PrintText("Press any key to exit.", true);
  s.ReadKeyWait();
  s.RunProgram("ZEB");
}

}  // namespace kov
