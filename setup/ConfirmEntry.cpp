/*
 * Reads keys until one answers the question: Y or Enter accepts, N asks for re-entry, Esc goes to
 * ReenterShell.
 */
#include "app/Transfers.h"
#include "screen/TextOps.h"
#include "setup/Dialog.h"

namespace kov {

Answer ConfirmEntry(ScreenServices& s) {
  for (;;) {
    s.HideCursor();
    const Text key = UpperCase(s.ReadKeyWait());
    if (key == "Y" || key == "\r") return Answer::kAccept;
    if (key == "N") return Answer::kReenter;
    if (key == "\x1b") ReenterShell();
  }
}

}  // namespace kov
