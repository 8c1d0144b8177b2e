#include "programs/GraphPictureHost.h"

#include <utility>

namespace kov {

GraphPictureHost::GraphPictureHost(std::vector<ScriptCommand> commands, std::string shotDirectory,
                                   std::ostream& events, bool allScreens)
    : HeadlessHost(std::move(commands), std::move(shotDirectory), events, true), allScreens_(allScreens) {}

void GraphPictureHost::WaitForKey(const HostView& machine) {
  // Every key of the set-up is one the screen it meets takes without a sound; after a beep the
  // keys that follow would land on other screens than the ones they were meant for.
  if (beepedBeforeGraph_) throw GraphNotReached{GraphNotReached::Reason::kSetUpRefused};
  if (graphShown_) ++graphWaits_;
  HeadlessHost::WaitForKey(machine);
}

void GraphPictureHost::Pause(const HostView&, int) {
  // The only timed pause of the viewer is the one of the missing-file box.
  throw GraphNotReached{GraphNotReached::Reason::kMissingFileBox};
}

void GraphPictureHost::Beep() {
  if (!graphShown_) {
    beepedBeforeGraph_ = true;
    HeadlessHost::Beep();
    return;
  }
  // On the graph only a move that cannot be made beeps.
  if (allScreens_) throw AllScreensWritten{};
  throw GraphNotReached{GraphNotReached::Reason::kNoSuchWindow, graphWaits_ - 1};
}

void GraphPictureHost::GraphShown(const Text& /*dataFilePath*/) { graphShown_ = true; }

void GraphPictureHost::GraphLeft() { graphShown_ = false; }

void GraphPictureHost::Shoot(const HostView& machine, const std::string& name) {
  if (!graphShown_) throw GraphNotReached{GraphNotReached::Reason::kNotTheGraph};
  Keep(machine, name);
}

void GraphPictureHost::Keep(const HostView& machine, const std::string& name) { HeadlessHost::Shoot(machine, name); }

}  // namespace kov
