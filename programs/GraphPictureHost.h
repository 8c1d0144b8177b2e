#pragma once
// The headless host of a one-command picture. Its guide takes the viewer through the set-up as
// every one-step opening does, then it plays the built script of the pictures exactly as a
// script is played; it stops at the signs that the viewer is not where the keys expect it, so
// that no picture is written of any other screen than the one asked for.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/SetUpGuide.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "screen/HandedFile.h"

namespace kov {

// Why the run stopped short of the picture.
struct GraphNotReached {
  enum class Reason {
    kMissingFileBox,  // the viewer could not read the recording
    kSetUpRefused,    // a dialog or menu refused a key (it beeped)
    kNoSuchWindow,    // a Right could not move the window
    kNotTheGraph,     // the set-up ended, or a shot was due, away from the graph
  } reason;
  int lastWindow = 0;      // kNoSuchWindow: how many Rights did move the window
  std::string cause = {};  // kMissingFileBox: why, as the program told it
};

// Thrown when PgDn could move no further: every screen has been written.
struct AllScreensWritten {};

class GraphPictureHost : public HeadlessHost {
 public:
  GraphPictureHost(SetUpGuide guide, std::vector<ScriptCommand> commands, std::string shotDirectory,
                   std::ostream& events, bool allScreens);

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  void GraphShown(const Text& dataFilePath) override;
  void GraphLeft() override;
  const HandedFile* HandedFileFor(const Text& path) const override {
    return recording_ && recording_->Answers(path) ? &*recording_ : nullptr;
  }

  // The recording the pictures are of, opened before the run: the file the name meant then is
  // the one read, whatever the folder's short names become meanwhile.
  void Hand(std::optional<HandedFile> recording) { recording_ = std::move(recording); }
  void MissingFileShown(const MissingFileNotice& notice) override;

 protected:
  void Shoot(const HostView& machine, const std::string& name) override;
  // Keeps the picture of the graph, once it is known to be the one asked for: as a shot file.
  virtual void Keep(const HostView& machine, const std::string& name);

 private:
  SetUpGuide guide_;
  std::optional<HandedFile> recording_;
  bool allScreens_;
  bool graphShown_ = false;        // between the program's GraphShown and GraphLeft
  bool missingFileShown_ = false;  // the program said it shows the missing-file box
  std::string missingFileCause_;
  int graphWaits_ = 0;  // waits for a key with the graph on the screen
};

}  // namespace kov
