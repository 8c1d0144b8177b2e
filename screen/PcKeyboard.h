#pragma once
// The PC keyboard as the machine reads it: which code each key without a character gives alone,
// with Shift, with Ctrl and with Alt. The hosts only say which key was pressed; what it types is
// decided here, once for the window, the page and the replay script alike.
#include <cstdint>
#include <optional>

#include "screen/Keyboard.h"

namespace kov {

namespace scan {
constexpr std::uint8_t kShiftTab = 15, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104, kCtrlPgDn = 118, kCtrlHome = 119,
                       kCtrlPgUp = 132, kF11 = 133, kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139, kCtrlUp = 141,
                       kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
}

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The keys that type no character of their own, F1 to F12 aside.
enum class PcKey {
  kEnter,
  kEsc,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kPause
};

// What the key gives under the modifiers; nothing for Pause without Ctrl (with Ctrl it is Break,
// which types Ctrl+C).
std::optional<MachineKey> PcKeyPress(PcKey key, KeyModifiers modifiers);

// F1 to F12 by number: Alt wins over Ctrl, Ctrl over Shift. Nothing outside 1 to 12.
std::optional<MachineKey> FunctionKeyPress(int number, KeyModifiers modifiers);

// Ctrl with a letter ('a' to 'z', either case) types the control codes 1 to 26; nothing for any
// other character.
std::optional<MachineKey> ControlLetterPress(char letter);

}  // namespace kov
