#pragma once
// A host for unit tests of the machine: the keys are queued before the call under test, and a
// wait with nothing queued is a test failure rather than a hang.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/ProgramEnd.h"

namespace kov::testing {

struct NoMoreKeys {};

class FakeHost : public HostPort {
 public:
  void WaitForKey(const HostView& machine) override {
    ++waits;
    if (onWait) onWait(machine);
    if (!machine.keyboard.HasKey()) throw NoMoreKeys{};
  }
  void Pause(const HostView& /*machine*/, int seconds) override { pauses.push_back(seconds); }
  void Beep() override { ++beeps; }
  [[noreturn]] void HandOver(const std::string& path) override { throw ProgramHandedOver{path}; }
  bool HasVga() const override { return vga; }

  int waits = 0;
  int beeps = 0;
  bool vga = true;
  std::vector<int> pauses;
  std::function<void(const HostView&)> onWait;
};

// Queues the characters of `text`.
inline void Type(Keyboard& keyboard, const std::string& text) {
  for (unsigned char c : text) keyboard.PushCharacter(c);
}

}  // namespace kov::testing
