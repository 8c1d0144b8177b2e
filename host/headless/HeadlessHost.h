#pragma once
// The host of kovgraph-replay: keys come from a script, time is virtual, shots and events are
// written as the program reaches them. Nothing here sleeps or needs a display.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/Script.h"
#include "screen/HostPort.h"

namespace kov {

// Thrown when the program waits for a key and the script has nothing more to give.
struct ScriptEnded {};

class HeadlessHost : public HostPort {
 public:
  HeadlessHost(std::vector<ScriptCommand> commands, std::string shotDirectory, std::ostream& events, bool vga);

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;
  bool HasVga() const override { return vga_; }

  double VirtualTime() const { return virtualTime_; }

 private:
  void Shoot(const HostView& machine, const std::string& name);
  static void Press(const HostView& machine, const ScriptCommand& command);
  void Event(const std::string& line);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::string shotDirectory_;
  std::ostream& events_;
  bool vga_;
  double virtualTime_ = 0.0;
};

}  // namespace kov
