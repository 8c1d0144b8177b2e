#include "host/sdl/SdlKeys.h"

#include <cstring>
#include <string>

#include "host/Cp437.h"

namespace kov {

namespace {

MachineKey Character(std::uint8_t code) { return MachineKey{code, 0}; }
MachineKey Extended(std::uint8_t scan) { return MachineKey{0, scan}; }

struct Modifiers {
  bool shift, ctrl, alt;
};

// F1 to F10 and F11, F12 with their shifted, control and alternate scan codes of the PC keyboard.
std::optional<MachineKey> FunctionKey(int index, Modifiers m) {
  if (index < 10) {
    int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : scan::kF1;
    return Extended(static_cast<std::uint8_t>(base + index));
  }
  int base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133;
  return Extended(static_cast<std::uint8_t>(base + index - 10));
}

// The navigation keys by their PC scan code with and without Ctrl; 0 where the key has none.
struct Navigation {
  SDL_Scancode key;
  SDL_Scancode keypad;  // the same key on the keypad while Num Lock is off
  std::uint8_t plain, withCtrl;
};
constexpr Navigation kNavigation[] = {
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, scan::kUp, 141},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, scan::kDown, 145},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, scan::kLeft, scan::kCtrlLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, scan::kRight, scan::kCtrlRight},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, scan::kHome, 119},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, scan::kEnd, scan::kCtrlEnd},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, scan::kPgUp, 132},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, scan::kPgDn, 118},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, scan::kIns, 146},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, scan::kDel, 147},
};

// Bytes in the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

HostKey HostKeyFor(SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool plain = !alt && !ctrl && !shift;
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return alt ? HostKey::kFullScreen : HostKey::kNone;
    case SDL_SCANCODE_F11: return plain ? HostKey::kFullScreen : HostKey::kNone;
    case SDL_SCANCODE_F12: return plain ? HostKey::kScaling : HostKey::kNone;
    case SDL_SCANCODE_PRINTSCREEN: return alt ? HostKey::kNone : HostKey::kScreenshot;  // Alt+Print is SysRq
    case SDL_SCANCODE_F5: return ctrl && !alt && !shift ? HostKey::kScreenshot : HostKey::kNone;
    default: return HostKey::kNone;
  }
}

std::optional<MachineKey> KeyForKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, std::uint16_t modifiers) {
  const Modifiers m{(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0};
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (m.alt) return std::nullopt;  // the full-screen switch
      return Character(key::kEnter);
    case SDL_SCANCODE_ESCAPE: return Character(key::kEsc);
    case SDL_SCANCODE_BACKSPACE: return Character(key::kBackspace);
    case SDL_SCANCODE_TAB: return m.shift ? Extended(15) : Character(key::kTab);
    case SDL_SCANCODE_PAUSE:
      // Ctrl+Pause is Ctrl+Break; Pause alone gives the program nothing.
      if (m.ctrl) return Character(key::kCtrlC);
      return std::nullopt;
    default: break;
  }

  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return FunctionKey(scancode - SDL_SCANCODE_F1, m);
  }
  if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
    return FunctionKey(10 + (scancode - SDL_SCANCODE_F11), m);
  }

  for (const Navigation& n : kNavigation) {
    // With Num Lock on the keypad types digits, which come as text input.
    if (scancode == n.key || (scancode == n.keypad && !numLock)) {
      return Extended(m.ctrl ? n.withCtrl : n.plain);
    }
  }

  // Ctrl with a letter types the control codes 1 to 26 (Ctrl+C is 3); these bring no text input.
  // AltGr reports itself as Ctrl+Alt on some systems and then types a real character.
  if (m.ctrl && !m.alt && (modifiers & KMOD_MODE) == 0 && symbol >= SDLK_a && symbol <= SDLK_z) {
    return Character(static_cast<std::uint8_t>(symbol - SDLK_a + 1));
  }
  return std::nullopt;
}

Text CodesForText(const char* utf8) {
  Text codes;
  const std::size_t length = std::strlen(utf8);
  std::size_t i = 0;
  while (i < length) {
    std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
    if (n == 0 || i + n > length) {
      ++i;  // not UTF-8: skip the byte
      continue;
    }
    if (std::optional<Text> code = Utf8ToCp437(std::string(utf8 + i, n))) codes += *code;
    i += n;
  }
  return codes;
}

void PushKey(Keyboard& keyboard, MachineKey key) {
  if (key.code == 0) {
    keyboard.PushExtended(key.scan);
  } else {
    keyboard.PushCharacter(key.code);
  }
}

}  // namespace kov
