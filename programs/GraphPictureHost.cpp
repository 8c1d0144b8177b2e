#include "programs/GraphPictureHost.h"

#include <utility>

namespace kov {

GraphPictureHost::GraphPictureHost(SetUpGuide guide, std::vector<ScriptCommand> commands, std::string shotDirectory,
                                   std::ostream& events, bool allScreens)
    : HeadlessHost(std::move(commands), std::move(shotDirectory), events, true),
      guide_(std::move(guide)),
      allScreens_(allScreens) {}

void GraphPictureHost::WaitForKey(const HostView& machine) {
  if (guide_.PressNext(machine)) return;
  switch (guide_.state()) {
    case SetUpGuide::State::kRefused: throw GraphNotReached{GraphNotReached::Reason::kSetUpRefused};
    case SetUpGuide::State::kNotTheGraph: throw GraphNotReached{GraphNotReached::Reason::kNotTheGraph};
    default: break;
  }
  if (graphShown_) ++graphWaits_;
  HeadlessHost::WaitForKey(machine);
}

void GraphPictureHost::Pause(const HostView& machine, int seconds) {
  // The box's pause: the picture asked for will not come.
  if (missingFileShown_) throw GraphNotReached{GraphNotReached::Reason::kMissingFileBox, 0, missingFileCause_};
  HeadlessHost::Pause(machine, seconds);
}

void GraphPictureHost::MissingFileShown(const MissingFileNotice& notice) {
  missingFileShown_ = true;
  missingFileCause_ = notice.cause;
  guide_.MissingFileShown();
}

void GraphPictureHost::Beep() {
  if (!graphShown_) {
    // The keys that follow would land on other screens than the ones they were meant for; the
    // guide stops at its next wait.
    guide_.Beeped();
    HeadlessHost::Beep();
    return;
  }
  // On the graph only a move that cannot be made beeps.
  if (allScreens_) throw AllScreensWritten{};
  throw GraphNotReached{GraphNotReached::Reason::kNoSuchWindow, graphWaits_ - 1};
}

void GraphPictureHost::GraphShown(const Text& /*dataFilePath*/) {
  graphShown_ = true;
  guide_.GraphShown();
}

void GraphPictureHost::GraphLeft() { graphShown_ = false; }

void GraphPictureHost::Shoot(const HostView& machine, const std::string& name) {
  if (!graphShown_) throw GraphNotReached{GraphNotReached::Reason::kNotTheGraph};
  Keep(machine, name);
}

void GraphPictureHost::Keep(const HostView& machine, const std::string& name) { HeadlessHost::Shoot(machine, name); }

}  // namespace kov
