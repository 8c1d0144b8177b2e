#pragma once
// The console's line entry: a line typed and edited at the cursor, then judged by its reader,
// which may refuse it and ask for it again.
#include <cstddef>
#include <optional>

#include "screen/Channels.h"
#include "screen/Console.h"
#include "screen/Display.h"
#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/Text.h"

namespace kov {

// The longest text the entry holds; a key that would make it longer beeps and is refused.
constexpr std::size_t kLongestEntry = 255;

// The judges of a typed line, also for those who must know beforehand what an entry will take.
// A text: leading blanks and trailing spaces dropped, or the part between quotes; nothing when a
// comma stands outside quotes or something but blanks follows the closing quote.
std::optional<Text> TextEntryValue(const Text& typed);
struct NumberEntryVerdict {
  enum class Kind { kAccepted, kNotANumber, kOverflow } kind = Kind::kAccepted;
  float value = 0.0f;
};
// A number by the number-reading rule with only blanks after it, within single precision.
NumberEntryVerdict JudgeNumberEntry(const Text& typed);

class LineEntry {
 public:
  LineEntry(HostPort& host, Display& display, Console& console, Keyboard& keyboard, Channels& channels)
      : host_(host), display_(display), console_(console), keyboard_(keyboard), channels_(channels) {}

  // A text: leading blanks and trailing spaces dropped, or the part between quotes; an entry
  // with a comma outside quotes is refused with "Redo from start".
  Text ReadText();
  // A number by the number-reading rule; anything after it but blanks is refused, and a value
  // beyond single precision is refused with "Overflow" first.
  float ReadNumber();

 private:
  Text Edit();

  HostPort& host_;
  Display& display_;
  Console& console_;
  Keyboard& keyboard_;
  Channels& channels_;
};

}  // namespace kov
