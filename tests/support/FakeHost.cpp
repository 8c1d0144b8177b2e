/*
 * Stands in for the machine's host by counting or recording its calls, and ends a wait without
 * keys or a hand-over with an exception.
 */
#include "tests/support/FakeHost.h"

namespace kov::tests {

void FakeHost::WaitForKey(const HostView& machine) {
  ++waits;
  // Runs before the keyboard is checked, so the hook can still queue a key.
  if (onWait) onWait(machine);
  if (!machine.keyboard.HasKey()) throw NoMoreKeys{};
}

void FakeHost::Pause(const HostView& /*machine*/, int seconds) { pauses.push_back(seconds); }

void FakeHost::Beep() { ++beeps; }

void FakeHost::HandOver(const std::string& path) { throw ProgramHandedOver{path}; }

bool FakeHost::HasVga() const { return vga; }

void Type(Keyboard& keyboard, const std::string& text) {
  for (unsigned char c : text) keyboard.PushCharacter(c);
}

}  // namespace kov::tests
