#pragma once
// What the two entry dialogs share: their frame, the prompt row, the Y/N line and the answer to it.
#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

// The desktop with a black box over rows 10 to 14, columns 17 to 62, and its shadow.
void DialogFrame(ScreenServices& s);

// Row 11 cleared from column 19 and the prompt written there in yellow on black; the cursor is
// left after it, where the entry's echo starts.
void PrintEntryPrompt(ScreenServices& s, const Text& prompt);

// The question on row 13 from column 28, then the Y/N line on row 25.
void AskIfCorrect(ScreenServices& s, const Text& question);

enum class Answer { kAccept, kReenter };

// The key that accepts an entry, as the set-up's plan of keys answers the question.
constexpr char kAcceptEntryKey = 'Y';

// Y, y or Enter accept; N or n re-enter; Esc cancels the set-up (ReenterShell). Any other key,
// an arrow's code 0 included, is ignored without a sound.
Answer ConfirmEntry(ScreenServices& s);

// After an accepted entry: the question row blanked.
void ClearQuestion(ScreenServices& s);
// Before an entry is typed again: the question row and the rest of the entry row blanked.
void ClearForReentry(ScreenServices& s);

}  // namespace kov
