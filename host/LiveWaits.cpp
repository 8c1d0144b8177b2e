/*
 * Holds a live host until a key arrives or a time has passed, using the host's own event wait.
 * Both waits take the events already there before they block, so that a key typed earlier comes
 * before the guide's. BeginAskedOpening instead leaves the run in progress by throwing.
 */
#include "host/LiveWaits.h"

#include <algorithm>
#include <limits>

#include "screen/StopExceptions.h"

namespace kov {

int LiveWaitMilliseconds(std::uint64_t now, std::uint64_t until, int ownWakeUp) {
  if (until == LiveEventSource::kWithoutLimit) return ownWakeUp;
  // Capped before the cast, since a far deadline would not fit an int.
  const int left = static_cast<int>(std::min<std::uint64_t>(until - now, std::numeric_limits<int>::max()));
  return ownWakeUp < 0 ? left : std::min(ownWakeUp, left);
}

std::optional<std::string> BeginAskedOpening(OneStepOpener& opener, const std::function<void()>& forget) {
  std::string refusal;
  if (opener.BeginAsked(refusal)) {
    forget();
    throw ProgramStartedAfresh{};
  }
  // An empty refusal means that no opening was asked for.
  if (refusal.empty()) return std::nullopt;
  return refusal;
}

void LiveWaitForKey(LiveEventSource& host, const HostView& machine, OneStepOpener* opener) {
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  // The guide is asked once per call; after that only the host's events can bring a key.
  if (opener != nullptr && opener->AtWait(machine)) return;
  while (!machine.keyboard.HasKey()) host.WaitForEventsUntil(machine, LiveEventSource::kWithoutLimit);
}

void LivePause(LiveEventSource& host, const HostView& machine, int seconds, OneStepOpener* opener) {
  if (machine.keyboard.HasKey()) return;
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  if (machine.keyboard.HasKey()) return;
  if (seconds <= 0) {
    LiveWaitForKey(host, machine, opener);
    return;
  }
  const std::uint64_t deadline = host.NowMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
  while (host.NowMilliseconds() < deadline) {
    // This may return early for a blink or another event, so the loop checks the clock again.
    host.WaitForEventsUntil(machine, deadline);
    if (machine.keyboard.HasKey()) return;
  }
}

}  // namespace kov
