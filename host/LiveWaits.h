#pragma once
// The waits of a host that shows the machine live (the window, the page): the wait for a key and
// the timed pause. They are written once here; a host gives only its clock and a wait on its own
// event queue, and adds to that wait whatever else it reacts to (a closed window, a dropped
// file, a request from the page). kovgraph-replay's host has no events and keeps its own waits:
// its time passes only by the script's steps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/OneStepOpening.h"
#include "screen/HostPort.h"

namespace kov {

class LiveEventSource {
 public:
  static constexpr std::uint64_t kWithoutWaiting = 0;
  static constexpr std::uint64_t kWithoutLimit = ~std::uint64_t{0};

  // The host's monotonic clock.
  virtual std::uint64_t NowMilliseconds() = 0;

  // Blocks until the next event, `until` or a moment of the host's own (a blink, a timer) comes,
  // and not at all once `until` has come; takes every event that came, the keys into the
  // machine's keyboard; then, unless a key waits there, shows the display as it is now. A key
  // waiting unread is thus never shown a screen early. Never busy-waits; may throw to end the run.
  virtual void WaitForEventsUntil(const HostView& machine, std::uint64_t until) = 0;

 protected:
  ~LiveEventSource() = default;
};

// How long a host's wait on its events may block, from `now` until `until` (kWithoutLimit: no
// limit), when a moment of its own comes after `ownWakeUp` milliseconds (negative: none).
int LiveWaitMilliseconds(std::uint64_t now, std::uint64_t until, int ownWakeUp);

// At a host's wait or look: begins the opening asked for, if any, as a fresh run: `forget`
// drops what the host showed of the run in progress, then ProgramStartedAfresh is thrown. Returns
// why an opening asked for was not begun (its folder cannot be entered); nothing when none was.
std::optional<std::string> BeginAskedOpening(OneStepOpener& opener, const std::function<void()>& forget);

// HostPort::WaitForKey: until a key is in the keyboard. With a one-step opening under way, its
// guide presses the set-up's next keys once the events have come and the user has pressed none.
void LiveWaitForKey(LiveEventSource& host, const HostView& machine, OneStepOpener* opener = nullptr);

// HostPort::Pause: until `seconds` have passed or a key is in the keyboard; 0 waits for a key only.
void LivePause(LiveEventSource& host, const HostView& machine, int seconds, OneStepOpener* opener = nullptr);

}  // namespace kov
