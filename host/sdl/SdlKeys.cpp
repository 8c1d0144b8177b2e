#include "host/sdl/SdlKeys.h"

#include <cstring>
#include <string_view>

#include "host/Cp437.h"
#include "host/Utf8Sequence.h"
#include "screen/PcKeyboard.h"

namespace kov {

namespace {

// The keys without a character by SDL's scan code; the navigation keys also on the keypad,
// where they are the same keys while Num Lock is off.
struct Named {
  SDL_Scancode key;
  SDL_Scancode keypad;  // SDL_SCANCODE_UNKNOWN: none
  PcKey pc;
};
constexpr Named kNamed[] = {
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, PcKey::kEnter},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN, PcKey::kEsc},
    {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN, PcKey::kBackspace},
    {SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN, PcKey::kTab},
    {SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN, PcKey::kPause},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, PcKey::kUp},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, PcKey::kDown},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, PcKey::kLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, PcKey::kRight},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, PcKey::kHome},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, PcKey::kEnd},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, PcKey::kPgUp},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, PcKey::kPgDn},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, PcKey::kIns},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, PcKey::kDel},
};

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
    case SDL_SCANCODE_O: return ctrl && !alt && !shift ? HostKey::kOpenFile : HostKey::kNone;
    default: return HostKey::kNone;
  }
}

ReadoutKey ReadoutKeyFor(SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (alt) return ReadoutKey::kNone;
  switch (scancode) {
    case SDL_SCANCODE_F2: return !ctrl && !shift ? ReadoutKey::kToggleCursor : ReadoutKey::kNone;
    case SDL_SCANCODE_LEFT:
      if (!ctrl) return ReadoutKey::kNone;
      return shift ? ReadoutKey::kDivisionBack : ReadoutKey::kSampleBack;
    case SDL_SCANCODE_RIGHT:
      if (!ctrl) return ReadoutKey::kNone;
      return shift ? ReadoutKey::kDivisionOn : ReadoutKey::kSampleOn;
    default: return ReadoutKey::kNone;
  }
}

std::optional<MachineKey> KeyForKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, std::uint16_t modifiers) {
  const KeyModifiers m{(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0};
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && m.alt) {
    return std::nullopt;  // the full-screen switch
  }
  for (const Named& n : kNamed) {
    // With Num Lock on the keypad types digits, which come as text input; its Enter is Enter.
    const bool onKeypad =
        scancode == n.keypad && n.keypad != SDL_SCANCODE_UNKNOWN && (!numLock || n.keypad == SDL_SCANCODE_KP_ENTER);
    if (scancode == n.key || onKeypad) return PcKeyPress(n.pc, m);
  }

  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return FunctionKeyPress(1 + (scancode - SDL_SCANCODE_F1), m);
  }
  if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
    return FunctionKeyPress(11 + (scancode - SDL_SCANCODE_F11), m);
  }

  // Ctrl with a letter types a control code; these bring no text input. AltGr reports itself as
  // Ctrl+Alt on some systems and then types a real character.
  if (m.ctrl && !m.alt && (modifiers & KMOD_MODE) == 0 && symbol >= SDLK_a && symbol <= SDLK_z) {
    return ControlLetterPress(static_cast<char>(symbol));
  }
  return std::nullopt;
}

Text CodesForText(const char* utf8) {
  Text codes;
  std::string_view rest(utf8, std::strlen(utf8));
  while (!rest.empty()) {
    // Bytes that are not UTF-8 are skipped, and so is a character code page 437 lacks.
    const Utf8Sequence sequence = ReadUtf8Sequence(rest);
    if (sequence.character) {
      if (std::optional<std::uint8_t> code = UnicodeToCp437(*sequence.character)) codes += static_cast<char>(*code);
    }
    rest.remove_prefix(sequence.length);
  }
  return codes;
}

}  // namespace kov
