#include "programs/RecordingCheck.h"

#include "datafile/DataFileHeader.h"
#include "datafile/HeaderLoading.h"
#include "screen/HostPort.h"
#include "screen/Machine.h"
#include "screen/RuntimeError.h"
#include "state/SampleStore.h"

namespace kov {

namespace {

// Reading a header never waits, rings or hands over; a machine of its own keeps the program's
// run untouched.
class NoHost : public HostPort {
 public:
  void WaitForKey(const HostView& /*machine*/) override { Raise(kIllegalFunctionCall, "WaitForKey"); }
  void Pause(const HostView& /*machine*/, int /*seconds*/) override { Raise(kIllegalFunctionCall, "Pause"); }
  void Beep() override {}
  [[noreturn]] void HandOver(const std::string& /*path*/) override { Raise(kIllegalFunctionCall, "HandOver"); }
};

}  // namespace

std::optional<std::string> RecordingHeaderProblem(const std::string& path) {
  NoHost host;
  Machine machine(host);
  SampleStore store;
  DataFileHeader header;
  try {
    LoadHeader(machine.services(), Text(path), store, header);
  } catch (const RuntimeError& error) {
    return ErrorMessage(error.code);
  }
  return std::nullopt;
}

}  // namespace kov
