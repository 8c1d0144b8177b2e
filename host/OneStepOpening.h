#pragma once
// Opening a recording in one step (`kovgraph FILE`, a file dropped on the window, one the page
// opens): the program starts afresh in the recording's folder and is taken through the set-up
// to its graph as a user would take it, typing the name the recording answers to there (its
// short name where it has one). Nothing of the run it replaces is kept.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/SetUpGuide.h"
#include "screen/HandedFile.h"
#include "screen/Text.h"

namespace kov {

struct OneStepOpening {
  std::string folder;    // the recording's folder, as the path gives it ("." for none)
  std::string fileName;  // the recording's own name in that folder
  Text typed;            // what the file-name dialog is given: its name upper-cased, or its short name;
                         // empty for a folder opened on its main menu
  bool isShort = false;  // whether `typed` is a short name
  // The recording itself, opened as it was planned and handed to the machine under `typed` with
  // ".KOV": the file meant is the one read, whatever names the folder gives meanwhile. None when
  // it could not be opened then; the program's own opening meets and reports what is there.
  std::optional<HandedFile> meant;
};

// The opening of the file at `path` (a path as the desktop or the page gives it), or why there
// is none, as a sentence: nothing is there, it is a folder, or its name does not end in ".KOV".
// A file that is there but cannot be read is opened all the same, so that the user sees what
// the program shows for it.
std::variant<OneStepOpening, std::string> PlanOneStepOpening(const std::string& path);

// The set-up's keys of a one-step opening whose file-name dialog is given `typed`: the program's
// plan (app/SetUpPlan.h), which programs/ hands to the host.
using OneStepPlan = std::function<std::vector<KeyGroup>(const Text& typed)>;

// Enters the opening's folder; the message why not when it cannot be entered.
std::optional<std::string> EnterFolder(const OneStepOpening& opening);

// The one-step openings of a live host: the one under way, and one asked for from outside the
// program (a drop, the page), begun at the host's next wait or look by abandoning the run in
// progress.
class OneStepOpener {
 public:
  explicit OneStepOpener(OneStepPlan plan) : plan_(std::move(plan)) {}

  // Starts guiding the set-up of `opening`, whose folder has been entered: the one-step plan's
  // keys, or `keys` where given (another view of the same recording).
  void Begin(const OneStepOpening& opening, std::optional<std::vector<KeyGroup>> keys = std::nullopt);

  // Asks for `opening` to be begun at the host's next wait or look; a later ask replaces it.
  void Ask(OneStepOpening opening, std::optional<std::vector<KeyGroup>> keys = std::nullopt) {
    asked_ = std::move(opening);
    askedKeys_ = std::move(keys);
  }

  // At a host's wait or look: enters the folder of the opening asked for, begins it and says
  // true; the host then forgets what it showed of the run in progress and throws
  // ProgramStartedAfresh, so that a new run starts on a fresh machine. False when none was asked
  // for, or when its folder cannot be entered: `refusal` then says why, and the run goes on.
  bool BeginAsked(std::string& refusal);

  // At a host's wait for a key, once it has taken the user's own keys: with none waiting, the
  // guide presses its next group; with some, the set-up is the user's from here on. True when
  // keys are waiting now, so that the wait is over.
  bool AtWait(const HostView& machine);

  // What the program tells the host, for the guide of the opening under way.
  void Beeped() { guide_.Beeped(); }
  void GraphShown() { guide_.GraphShown(); }
  void MissingFileShown() { guide_.MissingFileShown(); }

  // The guide of the opening under way (idle when there is none).
  SetUpGuide& guide() { return guide_; }
  // The opening last begun, for what the host names.
  const std::optional<OneStepOpening>& current() const { return current_; }
  // The recording of the opening last begun where the program opens `path` (HostPort::HandedFileFor).
  const HandedFile* HandedFileFor(const Text& path) const;

 private:
  OneStepPlan plan_;
  std::optional<OneStepOpening> asked_;
  std::optional<std::vector<KeyGroup>> askedKeys_;
  std::optional<OneStepOpening> current_;
  SetUpGuide guide_;
};

}  // namespace kov
