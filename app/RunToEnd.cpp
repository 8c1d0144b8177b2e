#include "app/RunToEnd.h"

#include <new>

#include "app/Shell.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"
#include "screen/StopExceptions.h"

namespace kov {

ProgramEnding RunToEnd(ScreenServices& services) {
  using Kind = ProgramEnding::Kind;
  try {
    RunKovgraph(services);
  } catch (const ProgramExit& exit) {
    return {Kind::kExit, exit.status, 0, {}};
  } catch (const ProgramBreak&) {
    return {Kind::kBreak, 0, 0, {}};
  } catch (const ProgramHandedOver& handOver) {
    return {Kind::kHandOver, 0, 0, handOver.path};
  } catch (const ProgramAborted& aborted) {
    return {Kind::kError, 1, aborted.code, {}};
  } catch (const std::bad_alloc&) {
    // Out of memory even for the report of an untrapped error: an ending all the same, not an abort.
    return {Kind::kError, 1, kOutOfMemory, {}};
  }
}

ProgramEnding RunToEnd(HostPort& host) {
  for (;;) {
    Machine machine(host);
    try {
      return RunToEnd(machine.services());
    } catch (const ProgramStartedAfresh&) {
      // The old run is abandoned whole, its machine with it: the new one starts from nothing.
    }
  }
}

}  // namespace kov
