/*
 * Asks for a data file name until one is short enough and confirmed, then derives its path. Each
 * typed name enters the settings at once but the path only on acceptance, so Esc leaves the
 * earlier path in place.
 */
#include "setup/FileNameDialog.h"

#include "datafile/DataFileHeader.h"
#include "screen/ShortNames.h"
#include "screen/TextOps.h"
#include "setup/EntryDialog.h"
#include "ui/BarMenu.h"
#include "ui/Drawing.h"

namespace kov {

namespace {

const Text kNameHelp = "Enter data file name without the suffix (.KOV).";

void RefuseLongName(ScreenServices& s) {
  s.Beep();
  s.SetColours(0, 0);
  s.SetCursor(11, 18);
  s.PrintText(Spaces(44), true);
  s.SetCursor(12, 20);
  s.PrintText(Spaces(40), true);
  s.SetCursor(13, 20);
  s.PrintText(Spaces(40), true);
  s.SetForeground(15);
  PrintCentred(s, 12, kLongNameRefusal);
  HelpLine(s, "<Press any key to name data file>");
  s.ReadKeyWait();
  s.SetColours(0, 0);
  for (int row = 11; row <= 13; ++row) {
    s.SetCursor(row, 20);
    s.PrintText(Spaces(40), true);
  }
  // The key prompt took over the help line, so the naming help is put back before the next
  // attempt.
  HelpLine(s, kNameHelp);
}

}  // namespace

void AskDataFileName(ScreenServices& s, GraphSettings& settings) {
  DialogFrame(s);
  HelpLine(s, kNameHelp);
  for (;;) {
    PrintEntryPrompt(s, "Enter data file name: ");
    // Goes to the file system as typed: a drive or directory in the name is looked up there.
    settings.dataFileName = UpperCase(s.ReadTextLine());
    // The prompt's 22 characters fill columns 19 to 40, so the upper-cased name overwrites the
    // typed one from column 41.
    s.SetCursor(11, 41);
    s.PrintText(settings.dataFileName, true);
    if (settings.dataFileName.size() > kLongestDataFileName) {
      RefuseLongName(s);
      continue;
    }
    AskIfCorrect(s, "Data file name correct? ");
    if (ConfirmEntry(s) == Answer::kAccept) break;
    ClearForReentry(s);
  }
  ClearQuestion(s);
  settings.dataFilePath = TypedNamePath(settings.dataFileName);
}

}  // namespace kov
