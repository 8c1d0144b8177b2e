#pragma once
// The host of kovgraph-replay: keys come from a script, time is virtual, shots and events are
// written as the program reaches them. Nothing here sleeps or needs a display.
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/Script.h"
#include "host/headless/ShotQueue.h"
#include "screen/HostPort.h"

namespace kov {

// Thrown when the program waits for a key and the script has nothing more to give.
struct ScriptEnded {};

// Thrown when a shot or an event line cannot be written: what() says which, and why. A run whose
// output is lost must not go on as if it had been seen.
class OutputLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes one event line and flushes it; throws OutputLost when the stream refuses it.
void WriteEventLine(std::ostream& events, const std::string& line);

class HeadlessHost : public HostPort {
 public:
  HeadlessHost(std::vector<ScriptCommand> commands, std::string shotDirectory, std::ostream& events, bool vga);

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;
  bool HasVga() const override { return vga_; }
  Text FileSystemName(const Text& name) const override;
  // Tells the cause beside the box as a line on `errors`, where one is set (TellCausesOn): the
  // event lines of standard output stay those a script's callers know.
  void MissingFileShown(const MissingFileNotice& notice) override;

  void TellCausesOn(std::ostream& errors) { causes_ = &errors; }

  double VirtualTime() const { return virtualTime_; }
  // Writes every shot still being written and its event line, before the run's last line.
  // Throws OutputLost.
  void FinishShots();

 protected:
  // Writes the shot NAME of the screen as it is now. Throws OutputLost.
  virtual void Shoot(const HostView& machine, const std::string& name);

 private:
  static void Press(const HostView& machine, const ScriptCommand& command);
  void Event(const std::string& line);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::string shotDirectory_;
  std::ostream& events_;
  std::ostream* causes_ = nullptr;
  bool vga_;
  double virtualTime_ = 0.0;
  ShotQueue shots_;
};

}  // namespace kov
