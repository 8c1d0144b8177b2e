/*
 * Turns a named key, a function key number or a letter held with Ctrl into the MachineKey form the
 * keyboard buffer takes. The functions keep no state and push nothing themselves; an empty result
 * means the press has no code.
 */
#include "screen/PcKeyboard.h"

namespace kov {

namespace {

// The keys of the navigation block by their scan code alone and with Ctrl; Shift and Alt leave
// them as they are.
struct Navigation {
  PcKey key;
  std::uint8_t plain, withCtrl;
};
constexpr Navigation kNavigation[] = {
    {PcKey::kUp, scan::kUp, scan::kCtrlUp},       {PcKey::kDown, scan::kDown, scan::kCtrlDown},
    {PcKey::kLeft, scan::kLeft, scan::kCtrlLeft}, {PcKey::kRight, scan::kRight, scan::kCtrlRight},
    {PcKey::kHome, scan::kHome, scan::kCtrlHome}, {PcKey::kEnd, scan::kEnd, scan::kCtrlEnd},
    {PcKey::kPgUp, scan::kPgUp, scan::kCtrlPgUp}, {PcKey::kPgDn, scan::kPgDn, scan::kCtrlPgDn},
    {PcKey::kIns, scan::kIns, scan::kCtrlIns},    {PcKey::kDel, scan::kDel, scan::kCtrlDel},
};

}  // namespace

// Keys with special rules are settled in the switch, the rest by table. Shift matters only for
// Tab, where it applies even if Ctrl is held too.
std::optional<MachineKey> PcKeyPress(PcKey key, KeyModifiers modifiers) {
  switch (key) {
    case PcKey::kEnter: return MachineKey::Character(key::kEnter);
    case PcKey::kEsc: return MachineKey::Character(key::kEsc);
    case PcKey::kBackspace: return MachineKey::Character(key::kBackspace);
    case PcKey::kTab: return modifiers.shift ? MachineKey::Extended(scan::kShiftTab) : MachineKey::Character(key::kTab);
    case PcKey::kPause:
      // Ctrl with Pause gives the same code as Ctrl-C, so line entry treats both as a break.
      if (modifiers.ctrl) return MachineKey::Character(key::kCtrlC);
      return std::nullopt;
    default: break;
  }
  for (const Navigation& n : kNavigation) {
    if (n.key == key) return MachineKey::Extended(modifiers.ctrl ? n.withCtrl : n.plain);
  }
  return std::nullopt;
}

std::optional<MachineKey> FunctionKeyPress(int number, KeyModifiers modifiers) {
  if (number < 1 || number > 12) return std::nullopt;
  // F11 and F12 came later than the other ten and have codes of their own, far from theirs.
  const bool late = number > 10;
  // Alt outranks Ctrl, and Ctrl outranks Shift. The sum below relies on consecutive codes within
  // each run: plain F3 gives 59 + 3 - 1 = 61.
  const int base = modifiers.alt     ? (late ? scan::kAltF11 : scan::kAltF1)
                   : modifiers.ctrl  ? (late ? scan::kCtrlF11 : scan::kCtrlF1)
                   : modifiers.shift ? (late ? scan::kShiftF11 : scan::kShiftF1)
                                     : (late ? scan::kF11 : scan::kF1);
  return MachineKey::Extended(static_cast<std::uint8_t>(base + number - (late ? 11 : 1)));
}

std::optional<MachineKey> ControlLetterPress(char letter) {
  // Letter case makes no difference: 'c' and 'C' both give 3, which is key::kCtrlC.
  if (letter >= 'a' && letter <= 'z') return MachineKey::Character(static_cast<std::uint8_t>(letter - 'a' + 1));
  if (letter >= 'A' && letter <= 'Z') return MachineKey::Character(static_cast<std::uint8_t>(letter - 'A' + 1));
  return std::nullopt;
}

}  // namespace kov
