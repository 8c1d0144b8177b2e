#pragma once
// Byte operations on texts; every one returns a new text.
#include "screen/Text.h"

namespace kov {

Text LeftText(const Text& text, int n);   // n < 0: error 5
Text RightText(const Text& text, int n);  // n < 0: error 5
Text TrimSpaces(const Text& text);        // only code 32 counts
Text UpperCase(const Text& text);         // a to z only
Text RepeatChar(int n, int code);         // n < 0 or code outside 0..255: error 5
Text Spaces(int n);                       // n < 0: error 5
Text CharText(int code);                  // code outside 0..255: error 5

}  // namespace kov
