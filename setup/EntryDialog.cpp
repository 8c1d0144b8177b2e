/*
 * Draws the parts of an entry dialog and reads its yes/no answer. A dialog calls DialogFrame once;
 * each attempt then runs PrintEntryPrompt, the caller's own read, AskIfCorrect and ConfirmEntry. A
 * re-entry answer leads through ClearForReentry back to the prompt, an accepted one to
 * ClearQuestion.
 */
#include "setup/EntryDialog.h"

#include <vector>

#include "screen/TextOps.h"
#include "state/Transfers.h"
#include "ui/Drawing.h"

namespace kov {

namespace {

const Text kYesNoLine = "<Y or ENTER=correct>     <N=incorrect, re-enter name>    <ESC=cancel>";

// The line's three bracketed pieces, each with the key it names.
std::vector<KeyPlace> YesNoPlaces() {
  // Must stay in the order of the brackets in kYesNoLine, since each pass takes the next pair.
  const MachineKey keys[] = {MachineKey::Character(kAcceptEntryKey), MachineKey::Character('N'),
                             MachineKey::Character(27)};
  std::vector<KeyPlace> places;
  std::size_t from = 0;
  for (const MachineKey& key : keys) {
    const std::size_t open = kYesNoLine.find('<', from), close = kYesNoLine.find('>', open);
    // Indexes count from 0 and columns from 1: the first piece spans indexes 0 to 19, so columns 1
    // to 20; the second, columns 26 to 53.
    places.push_back(KeyPlace{CellSpan{25, static_cast<int>(open) + 1, static_cast<int>(close) + 1}, key});
    from = close + 1;
  }
  return places;
}

}  // namespace

void DialogFrame(ScreenServices& s) {
  FillDesktop(s);
  s.SetColours(10, 0);
  DrawBox(s, 10, 17, 14, 62);
  s.SetForeground(0);
  DrawShadow(s, {.firstRow = 11, .lastRow = 15, .column = 63, .bottomRow = 15, .bottomColumn = 19, .bottomWidth = 44});
}

void PrintEntryPrompt(ScreenServices& s, const Text& prompt) {
  s.SetCursor(11, 19);
  s.SetColours(14, 0);
  // Fills columns 19 to 61, stopping short of the box's right edge in column 62.
  s.PrintText(Spaces(43));
  s.SetCursor(11, 19);
  s.SetColours(14, 0);
  s.PrintText(prompt);
}

void AskIfCorrect(ScreenServices& s, const Text& question) {
  s.SetCursor(13, 28);
  s.SetForeground(14);
  s.PrintText(question);
  // Not centred like the other help lines: it starts in column 1.
  s.SetColours(0, 3);
  s.SetCursor(25, 1);
  s.PrintText(Spaces(80));
  s.SetCursor(25, 1);
  s.PrintText(kYesNoLine);
}

Answer ConfirmEntry(ScreenServices& s) {
  // Told for each key read, gone once the line is answered.
  struct PlacesGone {
    ScreenServices& s;
    // Also runs when ReenterShell throws out of the loop.
    ~PlacesGone() { s.NoticeKeyPlaces({}); }
  } gone{s};
  for (;;) {
    s.HideCursor();
    s.NoticeKeyPlaces(YesNoPlaces());
    const Text key = UpperCase(s.ReadKeyWait());
    if (key == Text(1, kAcceptEntryKey) || key == "\r") return Answer::kAccept;
    if (key == "N") return Answer::kReenter;
    if (key == "\x1b") ReenterShell();
  }
}

void ClearQuestion(ScreenServices& s) {
  s.SetCursor(13, 20);
  s.SetColours(0, 0);
  // Reaches column 54, where the longer question, 27 characters from column 28, ends.
  s.PrintText(Spaces(35), true);
}

void ClearForReentry(ScreenServices& s) {
  s.SetCursor(13, 20);
  s.SetColours(0, 0);
  s.PrintText(Spaces(40), true);
  s.SetCursor(11, 50);
  s.SetColours(0, 0);
  s.PrintText(Spaces(12), true);
}

}  // namespace kov
