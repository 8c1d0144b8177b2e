/*
 * Reads the reference voltage until it is accepted, storing each number before asking about it.
 */
#include "setup/ReferenceDialog.h"

#include "setup/EntryDialog.h"
#include "ui/BarMenu.h"

namespace kov {

void AskReferenceVoltage(ScreenServices& s, GraphSettings& settings) {
  DialogFrame(s);
  // Any scale but kTenMillivolt gets the 1mv text, so the scale must be set before this call.
  HelpLine(s, settings.scale == GraphScale::kTenMillivolt ? "Enter reference voltage for 10mv resolution centre scale."
                                                          : "Enter reference voltage for 1mv resolution centre scale.");
  for (;;) {
    PrintEntryPrompt(s, "Enter reference voltage: ");
    settings.referenceVoltage = s.ReadNumberLine();
    AskIfCorrect(s, "Reference voltage correct? ");
    if (ConfirmEntry(s) == Answer::kAccept) break;
    ClearForReentry(s);
  }
  ClearQuestion(s);
}

}  // namespace kov
