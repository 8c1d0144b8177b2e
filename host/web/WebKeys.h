#pragma once
// How the page's key presses become the machine's key codes, the same codes the window gives:
// a key with a character types its code page 437 code, every other key the code 0 followed by
// the PC scan code. The browser names keys by KeyboardEvent.key (the meaning under the user's
// layout and Num Lock) and KeyboardEvent.code (the physical key).
#include <string_view>

#include "screen/Keyboard.h"

namespace kov {

struct BrowserKeyPress {
  std::string_view key;   // KeyboardEvent.key: "a", "Enter", "ArrowUp", "F1", "Dead" ...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad8" ...
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

enum class PageKeyAction {
  kIgnore,            // the key means nothing to the machine: the browser may use it
  kMachineKeys,       // the key is typed into the machine
  kToggleFullScreen,  // Alt+Enter, as in the window
  kFocusToolbar,      // F6: the page's toolbar, for a keyboard without a mouse (Tab is the program's)
};

struct PageKey {
  PageKeyAction action = PageKeyAction::kIgnore;
  MachineKey key;  // for kMachineKeys
};

PageKey KeyForBrowserKeyPress(const BrowserKeyPress& press);

}  // namespace kov
