#include "host/web/WebKeys.h"

#include <cstdint>
#include <optional>
#include <string>

#include "host/Cp437.h"
#include "screen/Keyboard.h"

namespace kov {

namespace {

PageKey Typed(Text codes) { return PageKey{PageKeyAction::kMachineKeys, std::move(codes)}; }
PageKey Character(std::uint8_t code) { return Typed(Text(1, static_cast<char>(code))); }
PageKey Extended(std::uint8_t scanCode) {
  Text codes(1, '\0');
  codes += static_cast<char>(scanCode);
  return Typed(codes);
}

// The navigation keys by their PC scan code with and without Ctrl. KeyboardEvent.key names the
// keypad's keys the same way while Num Lock is off, and gives their digits while it is on.
struct Navigation {
  std::string_view key;
  std::uint8_t plain, withCtrl;
};
constexpr Navigation kNavigation[] = {
    {"ArrowUp", scan::kUp, 141},
    {"ArrowDown", scan::kDown, 145},
    {"ArrowLeft", scan::kLeft, scan::kCtrlLeft},
    {"ArrowRight", scan::kRight, scan::kCtrlRight},
    {"Home", scan::kHome, 119},
    {"End", scan::kEnd, scan::kCtrlEnd},
    {"PageUp", scan::kPgUp, 132},
    {"PageDown", scan::kPgDn, 118},
    {"Insert", scan::kIns, 146},
    {"Delete", scan::kDel, 147},
};

// F1 to F10 with their shifted, control and alternate scan codes; F11 and F12 stay the
// browser's (full screen, developer tools), as the program has no use for them.
std::optional<std::uint8_t> FunctionKeyScan(std::string_view key, const BrowserKeyPress& press) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 10 || (key.size() == 3 && key[1] == '0')) return std::nullopt;
  const int base = press.alt ? 104 : press.ctrl ? 94 : press.shift ? 84 : scan::kF1;
  return static_cast<std::uint8_t>(base + number - 1);
}

// The letter a Ctrl+letter press means: the layout's letter when the browser gives one, else the
// physical key's.
std::optional<char> ControlLetter(const BrowserKeyPress& press) {
  if (press.key.size() == 1) {
    const char c = press.key[0];
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  }
  if (press.code.size() == 4 && press.code.substr(0, 3) == "Key" && press.code[3] >= 'A' && press.code[3] <= 'Z') {
    return static_cast<char>(press.code[3] - 'A' + 'a');
  }
  return std::nullopt;
}

// Whether `key` is exactly one character (one UTF-8 sequence) rather than a key's name.
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  return length != 0 && key.size() == length;
}

}  // namespace

PageKey KeyForBrowserKeyPress(const BrowserKeyPress& press) {
  // The system's own shortcuts (Cmd on macOS) are left to it.
  if (press.meta) return {};
  const std::string_view key = press.key;

  if (key == "Enter") return press.alt ? PageKey{PageKeyAction::kToggleFullScreen, {}} : Character(key::kEnter);
  if (key == "Escape") return Character(key::kEsc);
  if (key == "Backspace") return Character(key::kBackspace);
  if (key == "Tab") return press.shift ? Extended(15) : Character(key::kTab);
  // Ctrl+Pause is Ctrl+Break, which browsers name "Cancel"; Pause alone gives the program nothing.
  if ((key == "Pause" || key == "Cancel") && press.ctrl) return Character(key::kCtrlC);

  // Between panes, as F6 goes in browsers; the program has no use for F6.
  if (key == "F6" && !press.shift && !press.ctrl && !press.alt) return PageKey{PageKeyAction::kFocusToolbar, {}};
  if (std::optional<std::uint8_t> scanCode = FunctionKeyScan(key, press)) return Extended(*scanCode);
  for (const Navigation& n : kNavigation) {
    if (key == n.key) return Extended(press.ctrl ? n.withCtrl : n.plain);
  }

  // Ctrl with a letter types the control codes 1 to 26 (Ctrl+C is 3). AltGr arrives as Ctrl+Alt
  // on some systems and then types a real character, handled below.
  if (press.ctrl && !press.alt) {
    if (std::optional<char> letter = ControlLetter(press))
      return Character(static_cast<std::uint8_t>(*letter - 'a' + 1));
    return {};
  }
  if (IsOneCharacter(key)) {
    if (std::optional<Text> codes = Utf8ToCp437(std::string(key))) return Typed(*codes);
  }
  return {};
}

}  // namespace kov
