/*
 * Plays a script against the program: WaitForKey and Pause consume commands from the shared
 * position next_, pushing keys, taking shots and advancing virtual time without sleeping. Event
 * lines first wait for the queued shots, which keeps the output in the order things happened.
 * Running out of commands ends the run by exception, except in a timed pause, which runs out
 * instead.
 */
#include "host/headless/HeadlessHost.h"

#include "host/Cp437.h"
#include "host/StreamWrite.h"
#include "host/headless/ShotWriter.h"
#include "screen/StopExceptions.h"

namespace kov {

// The callback given to shots_ writes with WriteEventLine, not Event(), which would call
// shots_.Finish() again from inside the queue.
HeadlessHost::HeadlessHost(std::vector<ScriptCommand> commands, std::string shotDirectory, std::ostream& events,
                           bool vga)
    : commands_(std::move(commands)),
      shotDirectory_(std::move(shotDirectory)),
      events_(events),
      vga_(vga),
      shots_([this](const std::string& name) { WriteEventLine(events_, "shot " + name); }) {}

void WriteEventLine(std::ostream& events, const std::string& line) {
  if (std::optional<std::string> failure = WriteFailure(events, line + "\n")) {
    throw OutputLost("cannot write the event line '" + line + "'" + *failure);
  }
}

void HeadlessHost::Event(const std::string& line) {
  FinishShots();  // every shot's line comes before whatever happened after it
  WriteEventLine(events_, line);
}

void HeadlessHost::MissingFileShown(const MissingFileNotice& notice) {
  // A message beside the run, like any other on standard error: one that cannot be written is
  // not the run's failure. The shots before it come first, as their failure would.
  FinishShots();
  if (causes_ != nullptr) {
    WriteFailure(*causes_, "kovgraph-replay: the missing-file box for " + Cp437ToUtf8(notice.dataFilePath) + ": " +
                               notice.cause + "\n");
  }
}

void HeadlessHost::FinishShots() {
  try {
    shots_.Finish();
  } catch (const OutputLost&) {
    // OutputLost is itself a runtime_error, so it is caught first and passes unchanged; other
    // runtime errors are turned into it, leaving callers one type to handle.
    throw;
  } catch (const std::runtime_error& failure) {
    throw OutputLost(failure.what());
  }
}

void HeadlessHost::Shoot(const HostView& machine, const std::string& name) {
  try {
    shots_.Take(machine.display, shotDirectory_, name);
  } catch (const OutputLost&) {
    throw;
  } catch (const std::runtime_error& failure) {
    throw OutputLost(failure.what());
  }
}

void HeadlessHost::Press(const HostView& machine, const ScriptCommand& command) {
  for (const MachineKey& key : command.keys) machine.keyboard.Push(key);
}

void HeadlessHost::WaitForKey(const HostView& machine) {
  while (next_ < commands_.size()) {
    const ScriptCommand& command = commands_[next_++];
    switch (command.kind) {
      case ScriptCommand::Kind::kShot: Shoot(machine, command.shotName); break;
      case ScriptCommand::Kind::kWait: virtualTime_ += command.seconds; break;
      case ScriptCommand::Kind::kKeys:
        Press(machine, command);
        // A command that leaves the keyboard empty does not end the wait; the script goes on to
        // its next command.
        if (machine.keyboard.HasKey()) return;
        break;
    }
  }
  throw ScriptEnded{};
}

void HeadlessHost::Pause(const HostView& machine, int seconds) {
  std::string prefix = "pause " + std::to_string(seconds);
  // A key already waiting ends the pause before any command is consumed or time passes.
  if (machine.keyboard.HasKey()) {
    Event(prefix + " key");
    return;
  }
  double waited = 0.0;
  while (next_ < commands_.size()) {
    const ScriptCommand& command = commands_[next_];
    if (command.kind == ScriptCommand::Kind::kKeys && !command.keys.empty()) {
      ++next_;
      Press(machine, command);
      Event(prefix + " key");
      return;
    }
    ++next_;
    if (command.kind == ScriptCommand::Kind::kShot) {
      Shoot(machine, command.shotName);
    } else if (command.kind == ScriptCommand::Kind::kWait) {
      double step = command.seconds;
      // With seconds at 0 no wait command ends the pause. Otherwise the step that reaches the
      // limit does, and counts in full: for a pause of 5 with 3 waited, a step of 4 adds all 4.
      if (seconds > 0 && waited + step >= seconds) {
        virtualTime_ += step;
        Event(prefix + " timeout");
        return;
      }
      waited += step;
      virtualTime_ += step;
    }
  }
  // Nobody will press a key any more: a timed pause runs out, a wait for a key ends the run.
  if (seconds == 0) throw ScriptEnded{};
  // Only the remainder is added, as the steps were counted when consumed: a pause of 5 with 3
  // waited adds 2.
  virtualTime_ += seconds - waited;
  Event(prefix + " timeout");
}

void HeadlessHost::Beep() { Event("beep"); }

Text HeadlessHost::FileSystemName(const Text& name) const { return Cp437ToUtf8(name); }

void HeadlessHost::HandOver(const std::string& path) { throw ProgramHandedOver{path}; }

}  // namespace kov
