#include "host/LiveWaits.h"

namespace kov {

void LiveWaitForKey(LiveEventSource& host, const HostView& machine) {
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  while (!machine.keyboard.HasKey()) host.WaitForEventsUntil(machine, LiveEventSource::kWithoutLimit);
}

void LivePause(LiveEventSource& host, const HostView& machine, int seconds) {
  if (machine.keyboard.HasKey()) return;
  host.WaitForEventsUntil(machine, LiveEventSource::kWithoutWaiting);
  if (machine.keyboard.HasKey()) return;
  if (seconds <= 0) {
    LiveWaitForKey(host, machine);
    return;
  }
  const std::uint64_t deadline = host.NowMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
  while (host.NowMilliseconds() < deadline) {
    host.WaitForEventsUntil(machine, deadline);
    if (machine.keyboard.HasKey()) return;
  }
}

}  // namespace kov
