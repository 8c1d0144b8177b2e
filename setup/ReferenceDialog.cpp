#include "setup/Dialog.h"
#include "setup/EntryDialogs.h"
#include "ui/Menu.h"

namespace kov {

void AskReferenceVoltage(Program& p) {
  ScreenServices& s = p.s;
  DialogFrame(s);
  HelpLine(s, p.settings.scaleChoice == "2" ? "Enter reference voltage for 10mv resolution centre scale."
                                             : "Enter reference voltage for 1mv resolution centre scale.");
  for (;;) {
    PrintEntryPrompt(s, "Enter reference voltage: ");
    p.settings.referenceVoltage = s.ReadNumberLine();
    AskIfCorrect(s, "Reference voltage correct? ");
    if (ConfirmEntry(s) == Answer::kAccept) break;
    ClearForReentry(s);
  }
  ClearQuestion(s);
}

}  // namespace kov
