#pragma once
// A host for unit tests of the machine: the keys are queued before the call under test, and a
// wait with nothing queued is a test failure rather than a hang.
#include <functional>
#include <string>
#include <vector>

#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/StopExceptions.h"

namespace kov::tests {

struct NoMoreKeys {};

class FakeHost : public HostPort {
 public:
  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;  // throws ProgramHandedOver
  bool HasVga() const override;

  int waits = 0;
  int beeps = 0;
  bool vga = true;
  std::vector<int> pauses;
  std::function<void(const HostView&)> onWait;
};

// Queues the characters of `text`.
void Type(Keyboard& keyboard, const std::string& text);

}  // namespace kov::tests
