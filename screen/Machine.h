#pragma once
// The whole machine: the display, the console and the kit that draw on it, the keyboard buffer
// and the file channels. The program's routines get only its ScreenServices; the drivers that
// run the program, its hosts and the tests reach the parts through the Machine itself.
#include "screen/Channels.h"
#include "screen/Console.h"
#include "screen/Display.h"
#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/Kit.h"
#include "screen/ScreenServices.h"

namespace kov {

class Machine {
 public:
  explicit Machine(HostPort& host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  ScreenServices& services() { return services_; }
  const Display& display() const { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Console& console() { return console_; }
  const Channels& channels() const { return channels_; }
  HostView View() { return HostView{display_, keyboard_}; }

 private:
  Display display_;
  Console console_;
  Kit kit_;
  Keyboard keyboard_;
  Channels channels_;
  ScreenServices services_;
};

}  // namespace kov
