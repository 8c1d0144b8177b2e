/*
 * Builds the machine's parts around one host and routes the channels' callbacks to it; they
 * capture the host by reference, so it must outlive their use.
 */
#include "screen/Machine.h"

namespace kov {

Machine::Machine(HostPort& host)
    : console_(display_), kit_(display_), services_(host, display_, console_, kit_, keyboard_, channels_) {
  console_.ResetForMode();
  channels_.WhileReading([this, &host] { host.WhileBusy(View()); });
  channels_.FileSystemNamesFrom([&host](const Text& name) { return host.FileSystemName(name); });
  channels_.HandedFilesFrom([&host](const Text& path) { return host.HandedFileFor(path); });
  channels_.AroundEachRead([&host] { host.ReadStarts(); }, [&host] { host.ReadEnds(); });
}

}  // namespace kov
