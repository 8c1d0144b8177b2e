#include "host/web/WebKeys.h"

#include <cstdint>
#include <optional>

#include "host/Cp437.h"
#include "host/Utf8Sequence.h"
#include "screen/PcKeyboard.h"

namespace kov {

namespace {

PageKey Typed(MachineKey key) { return PageKey{PageKeyAction::kMachineKeys, key}; }

// The keys without a character by KeyboardEvent.key, which names the keypad's keys the same way
// while Num Lock is off and gives their digits while it is on.
struct Named {
  std::string_view key;
  PcKey pc;
};
// clang-format off
constexpr Named kNamed[] = {
    {"Enter", PcKey::kEnter},   {"Escape", PcKey::kEsc},     {"Backspace", PcKey::kBackspace},
    {"Tab", PcKey::kTab},       {"ArrowUp", PcKey::kUp},     {"ArrowDown", PcKey::kDown},
    {"ArrowLeft", PcKey::kLeft}, {"ArrowRight", PcKey::kRight}, {"Home", PcKey::kHome},
    {"End", PcKey::kEnd},       {"PageUp", PcKey::kPgUp},    {"PageDown", PcKey::kPgDn},
    {"Insert", PcKey::kIns},    {"Delete", PcKey::kDel},
    // Ctrl+Pause is Ctrl+Break, which browsers name "Cancel".
    {"Pause", PcKey::kPause},   {"Cancel", PcKey::kPause},
};
// clang-format on

// F1 to F10 by number; F11 and F12 stay the browser's (full screen, developer tools), as the
// program has no use for them.
std::optional<int> FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 10 || (key.size() == 3 && key[1] == '0')) return std::nullopt;
  return number;
}

// The letter a Ctrl+letter press means: the layout's letter when the browser gives one, else the
// physical key's.
std::optional<char> ControlLetter(const BrowserKeyPress& press) {
  if (press.key.size() == 1) {
    const char c = press.key[0];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c;
  }
  if (press.code.size() == 4 && press.code.substr(0, 3) == "Key" && press.code[3] >= 'A' && press.code[3] <= 'Z') {
    return press.code[3];
  }
  return std::nullopt;
}

// The character `key` is, when it is exactly one character rather than a key's name.
std::optional<char32_t> OneCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Sequence sequence = ReadUtf8Sequence(key);
  if (sequence.length != key.size()) return std::nullopt;
  return sequence.character;
}

// The browser's own shortcuts on keys the program never reads, which stay the browser's: reload
// (F5, Ctrl+R), find, print, the address bar, a bookmark (Ctrl+F, P, L, D) and history
// (Alt+Left, Alt+Right).
bool BrowserShortcut(const BrowserKeyPress& press) {
  if (press.key == "F5") return true;
  if (press.alt && !press.ctrl && (press.key == "ArrowLeft" || press.key == "ArrowRight")) return true;
  if (!press.ctrl || press.alt) return false;
  const std::optional<char> letter = ControlLetter(press);
  if (!letter) return false;
  const char upper = static_cast<char>(*letter & ~0x20);
  return upper == 'R' || upper == 'F' || upper == 'P' || upper == 'L' || upper == 'D';
}

}  // namespace

PageKey KeyForBrowserKeyPress(const BrowserKeyPress& press) {
  // The system's own shortcuts (Cmd on macOS) are left to it.
  if (press.meta || BrowserShortcut(press)) return {};
  const std::string_view key = press.key;
  const KeyModifiers modifiers{press.shift, press.ctrl, press.alt};

  if (key == "Enter" && press.alt) return PageKey{PageKeyAction::kToggleFullScreen, {}};
  // Between panes, as F6 goes in browsers; the program has no use for F6.
  if (key == "F6" && !press.shift && !press.ctrl && !press.alt) return PageKey{PageKeyAction::kFocusToolbar, {}};
  for (const Named& n : kNamed) {
    if (key != n.key) continue;
    if (std::optional<MachineKey> typed = PcKeyPress(n.pc, modifiers)) return Typed(*typed);
    return {};  // Pause alone gives the program nothing
  }
  if (std::optional<int> number = FunctionKeyNumber(key)) return Typed(*FunctionKeyPress(*number, modifiers));

  // Ctrl with a letter types a control code. AltGr arrives as Ctrl+Alt on some systems and then
  // types a real character, handled below.
  if (press.ctrl && !press.alt) {
    if (std::optional<char> letter = ControlLetter(press)) return Typed(*ControlLetterPress(*letter));
    return {};
  }
  if (std::optional<char32_t> character = OneCharacter(key)) {
    if (std::optional<std::uint8_t> code = UnicodeToCp437(*character)) return Typed(MachineKey::Character(*code));
  }
  return {};
}

}  // namespace kov
