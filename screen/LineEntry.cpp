/*
 * Reads one edited line from the keyboard, then turns it into a text or a number, asking again
 * until the entry is acceptable. The editor holds the entry as one string with a position in it,
 * and after a change echoes the whole string again. The screen rows this echo runs into are
 * recorded on the way, and the cursor is placed from that record. The judging functions touch
 * neither screen nor keyboard. Ctrl+C leaves by an exception once the channels are closed.
 */
#include "screen/LineEntry.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "screen/Conversions.h"
#include "screen/StopExceptions.h"

namespace kov {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class LineEditor {
 public:
  LineEditor(HostPort& host, Display& display, Console& console, Keyboard& keyboard, Channels& channels)
      : host_(host), display_(display), console_(console), keyboard_(keyboard), channels_(channels) {
    // With a wrap pending, the column alone does not tell where the entry starts; Redraw settles
    // the real row and column at the first character.
    startPastEnd_ = console_.PendingWrap();
    rows_.assign(1, console_.Row());
    startColumn_ = console_.Column();
  }

  Text Run() {
    bool wasVisible = display_.cursor.visible;
    for (;;) {
      PlaceCursor();
      console_.ShowCursor(insert_);
      std::uint8_t code = TakeKey();
      if (code == 0) {
        Extended(scan_);
      } else if (code == key::kEnter) {
        break;
      } else if (code == key::kCtrlC) {
        Break();
      } else if (code == key::kBackspace) {
        if (position_ > 0) Erase(position_ - 1, 1), --position_;
      } else if (code == key::kTab) {
        // Tab stops count from the start of the entry, not of the screen row: position 3 gives 5
        // spaces, position 8 gives 8. Outside insert mode they overwrite.
        std::size_t count = 8 - position_ % 8;
        for (std::size_t i = 0; i < count; ++i) Type(' ');
      } else if (code == key::kEsc) {
        Erase(0, text_.size());
        position_ = 0;
      } else if (code < 32) {
        host_.Beep();
      } else {
        Type(static_cast<char>(code));
      }
    }
    display_.cursor.visible = wasVisible;
    display_.cursor.insertShape = false;
    LeaveAtEnd();
    console_.LineEnd();
    return text_;
  }

 private:
  std::uint8_t TakeKey() {
    while (!keyboard_.HasKey()) host_.WaitForKey(HostView{display_, keyboard_});
    std::uint8_t code = keyboard_.Take();
    scan_ = 0;
    // A 0 with nothing after it leaves scan_ at 0, which Extended answers with a beep.
    if (code == 0 && keyboard_.HasKey()) scan_ = keyboard_.Take();
    return code;
  }

  void Extended(std::uint8_t scanCode) {
    switch (scanCode) {
      case scan::kLeft: Move(position_ > 0 ? position_ - 1 : 0); break;
      case scan::kRight: Move(std::min(position_ + 1, text_.size())); break;
      case scan::kHome: Move(0); break;
      case scan::kEnd: Move(text_.size()); break;
      case scan::kCtrlLeft: Move(PreviousWord()); break;
      case scan::kCtrlRight: Move(NextWord()); break;
      case scan::kIns: insert_ = !insert_; break;
      case scan::kDel:
        if (position_ < text_.size()) Erase(position_, 1);
        break;
      case scan::kCtrlEnd: Erase(position_, text_.size() - position_); break;
      default: host_.Beep(); break;
    }
  }

  // Moving ends insert mode even when the position stays the same, as with Left at the start.
  void Move(std::size_t position) {
    position_ = position;
    insert_ = false;
  }

  // Skips spaces leftwards, then the word before them: in "ab cd" position 5 gives 3, and position
  // 3 gives 0.
  std::size_t PreviousWord() const {
    std::size_t p = position_;
    while (p > 0 && text_[p - 1] == ' ') --p;
    while (p > 0 && text_[p - 1] != ' ') --p;
    return p;
  }

  std::size_t NextWord() const {
    std::size_t p = position_;
    while (p < text_.size() && text_[p] != ' ') ++p;
    while (p < text_.size() && text_[p] == ' ') ++p;
    return p;
  }

  void Type(char c) {
    // Only a character that lengthens the entry meets the limit; in a full entry overwriting still
    // works.
    bool grows = insert_ || position_ == text_.size();
    if (grows && text_.size() >= kLongestEntry) {
      host_.Beep();
      return;
    }
    if (insert_) {
      text_.insert(position_, 1, c);
    } else if (position_ < text_.size()) {
      text_[position_] = c;
    } else {
      text_ += c;
    }
    ++position_;
    Redraw(0);
  }

  // The count must be the number of characters really removed, since Redraw blanks that many cells
  // after the shortened text. Adjusting the position is left to the caller.
  void Erase(std::size_t from, std::size_t count) {
    if (count == 0) return;
    text_.erase(from, count);
    Redraw(count);
  }

  // Echoes the whole entry again, blanking the cells that erased characters left behind.
  void Redraw(std::size_t erased) {
    if (startPastEnd_) {
      // An entry begun past the end of a row leaves that row with its first character.
      if (text_.empty()) return;
      console_.LineEnd();
      rows_.assign(1, console_.Row());
      startColumn_ = 1;
      startPastEnd_ = false;
    }
    for (std::size_t i = 0; i < text_.size() + erased; ++i) {
      Write(i, i < text_.size() ? CodeAt(text_, i) : ' ');
    }
  }

  // One character of the entry into its cell. The entry's rows are those its echo ran into: a
  // character beyond them first performs the line end the console's wrap would, and a scroll
  // takes along every row of the entry but the last row of the screen.
  void Write(std::size_t index, std::uint8_t code) {
    // Counts cells from column 1 of the entry's first row: with a start in column 71, index 12
    // gives offset 82, thus segment 1 and column 3.
    const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + index;
    const std::size_t segment = offset / 80;
    if (segment >= rows_.size()) {
      if (code == ' ' && index >= text_.size()) return;  // a blank for a cell never written
      // The line end has to start from the entry's last row. A row that has scrolled off is
      // recorded below 1, hence the lower bound.
      console_.PlaceCursor(std::max(rows_.back(), 1), 80);
      const unsigned long scrolls = console_.ScrollCount();
      console_.LineEnd();
      if (console_.ScrollCount() != scrolls) {
        for (int& row : rows_) {
          if (row < display_.rows) --row;
        }
      }
      rows_.push_back(console_.Row());
    }
    const int row = rows_[segment];
    if (row < 1) return;  // scrolled off the top
    console_.PlaceCursor(row, static_cast<int>(offset % 80) + 1);
    console_.Echo(Text(1, static_cast<char>(code)));
  }

  void PlaceCursor() {
    if (startPastEnd_) return;  // the cursor still waits past the end of its row
    const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + position_;
    const std::size_t segment = offset / 80;
    // After a full row the position may lie in a cell no echo has reached. The cursor then goes
    // one row lower, but not below the bottom row: 80 characters typed from column 1 put it in
    // column 1 of the next row.
    int row = segment < rows_.size() ? rows_[segment] : std::min(rows_.back() + 1, display_.rows);
    console_.PlaceCursor(std::max(row, 1), static_cast<int>(offset % 80) + 1);
  }

  // The console as the echo of the whole entry leaves it: after its last character, with the
  // wrap still pending when that one stands in column 80.
  void LeaveAtEnd() {
    position_ = text_.size();
    Redraw(0);  // its last write leaves the console just after the entry
    // Redraw writes nothing for an empty entry, so the cursor is set back to the start here.
    if (text_.empty() && !startPastEnd_) console_.PlaceCursor(std::max(rows_.front(), 1), startColumn_);
  }

  [[noreturn]] void Break() {
    LeaveAtEnd();
    console_.LineEnd();
    console_.PrintText("*Break*", true);
    display_.cursor.visible = false;
    channels_.CloseAll();
    throw ProgramBreak{};
  }

  HostPort& host_;
  Display& display_;
  Console& console_;
  Keyboard& keyboard_;
  Channels& channels_;
  Text text_;
  std::size_t position_ = 0;
  bool insert_ = false;
  std::uint8_t scan_ = 0;
  std::vector<int> rows_;  // the screen row of each 80-cell stretch of the entry
  int startColumn_ = 1;
  bool startPastEnd_ = false;
};

void Refuse(Console& console, bool overflow) {
  console.LineEnd();
  if (overflow) {
    console.PrintText("Overflow", false);
    console.LineEnd();
  }
  console.PrintText("Redo from start", false);
  console.LineEnd();
}

bool OnlyBlanksFrom(const Text& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!IsBlank(text[i])) return false;
  }
  return true;
}

}  // namespace

// Blanks alone give an empty text, which is accepted. Quotes keep commas and blanks, so "a, b" in
// quotes gives a, b. Without a closing quote, everything after the opening one is the value.
std::optional<Text> TextEntryValue(const Text& typed) {
  std::size_t start = 0;
  while (start < typed.size() && IsBlank(typed[start])) ++start;
  if (start < typed.size() && typed[start] == '"') {
    std::size_t close = typed.find('"', start + 1);
    if (close == Text::npos) return typed.substr(start + 1);
    if (!OnlyBlanksFrom(typed, close + 1)) return std::nullopt;
    return typed.substr(start + 1, close - start - 1);
  }
  std::size_t end = typed.size();
  while (end > start && typed[end - 1] == ' ') --end;
  Text value = typed.substr(start, end - start);
  if (value.find(',') != Text::npos) return std::nullopt;
  return value;
}

NumberEntryVerdict JudgeNumberEntry(const Text& typed) {
  NumberScan scan = ScanNumber(typed);
  // What follows the number is judged before its size, so a too large number with letters after it
  // is refused without the Overflow line.
  if (!OnlyBlanksFrom(typed, scan.end)) return {NumberEntryVerdict::Kind::kNotANumber, 0.0f};
  // Narrowing decides the overflow: 1E39 becomes infinity, as single precision ends near 3.4E38.
  float value = static_cast<float>(scan.value);
  if (std::isinf(value) || std::isnan(value)) return {NumberEntryVerdict::Kind::kOverflow, 0.0f};
  return {NumberEntryVerdict::Kind::kAccepted, value};
}

// Each try gets a new editor, so a refused entry leaves no text or insert mode behind.
Text LineEntry::Edit() { return LineEditor(host_, display_, console_, keyboard_, channels_).Run(); }

Text LineEntry::ReadText() {
  for (;;) {
    std::optional<Text> value = TextEntryValue(Edit());
    if (value) return *value;
    Refuse(console_, false);
  }
}

float LineEntry::ReadNumber() {
  for (;;) {
    NumberEntryVerdict verdict = JudgeNumberEntry(Edit());
    if (verdict.kind == NumberEntryVerdict::Kind::kAccepted) return verdict.value;
    Refuse(console_, verdict.kind == NumberEntryVerdict::Kind::kOverflow);
  }
}

}  // namespace kov
