/*
 * Builds the key wait and the timed pause from the host's clock and event wait, with the
 * keyboard's state deciding when to stop.
 */
#include "host/LiveWaits.h"

namespace kov {

void LiveWaitForKey(LiveEventSource& host, const HostView& machine, OneStepOpener* opener) {
  // Takes the user's pending keys first, so that they come before any the guide would press.
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  if (opener != nullptr && opener->AtWait(machine)) return;
  while (!machine.keyboard.HasKey()) host.WaitForEventsUntil(machine, LiveEventSource::kWithoutLimit);
}

void LivePause(LiveEventSource& host, const HostView& machine, int seconds, OneStepOpener* opener) {
  // The set-up's only pause is the missing-file box: the keys still to come would land elsewhere.
  if (opener != nullptr) opener->guide().Paused();
  if (machine.keyboard.HasKey()) return;
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  if (machine.keyboard.HasKey()) return;
  if (seconds <= 0) {
    LiveWaitForKey(host, machine, opener);
    return;
  }
  const std::uint64_t deadline = host.NowMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
  // A wait may end early, for a blink say, so clock and keyboard are checked again.
  while (host.NowMilliseconds() < deadline) {
    host.WaitForEventsUntil(machine, deadline);
    if (machine.keyboard.HasKey()) return;
  }
}

}  // namespace kov
