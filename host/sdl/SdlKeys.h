#pragma once
// How the window's key and text events become the machine's key codes: characters arrive as
// text input (so the keyboard layout and dead keys are honoured), every key without a character
// arrives as a key press and becomes the code 0 followed by the PC scan code.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "screen/Keyboard.h"
#include "screen/Text.h"

namespace kov {

// The machine key for a key press, or nothing when the key brings its character through text
// input instead (letters, digits, space, punctuation) or means nothing to the machine.
std::optional<MachineKey> KeyForKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, std::uint16_t modifiers);

// The window's own keys, in combinations the program never acts on; they never reach it.
enum class HostKey {
  kNone,
  kFullScreen,  // Alt+Enter, F11
  kScaling,     // F12: sharp scaling to any size, or whole factors only
  kScreenshot,  // Print, Ctrl+F5
  kOpenFile,    // Ctrl+O: the desktop's file chooser
};
HostKey HostKeyFor(SDL_Scancode scancode, std::uint16_t modifiers);

// The keys of the graph's readout cursor, which the graph never acts on; while a graph is shown
// they never reach it.
enum class ReadoutKey {
  kNone,
  kToggleCursor,  // F2
  kSampleBack,    // Ctrl+Left
  kSampleOn,      // Ctrl+Right
  kDivisionBack,  // Ctrl+Shift+Left
  kDivisionOn,    // Ctrl+Shift+Right
};
ReadoutKey ReadoutKeyFor(SDL_Scancode scancode, std::uint16_t modifiers);

// The code page 437 codes of the characters of a text input event, in order; a character that
// code page 437 lacks is left out.
Text CodesForText(const char* utf8);

}  // namespace kov
