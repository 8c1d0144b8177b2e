/*
 * Turns a path into an opening and carries it through to a guided set-up. PlanOneStepOpening
 * checks the path and finds the name to type; Ask stores the result until BeginAsked enters its
 * folder and calls Begin, which makes it current and gives the guide its keys. From then on AtWait
 * lets the guide press them, until the user types something.
 */
#include "host/OneStepOpening.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "screen/ShortNames.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

// The name the file-name dialog is given for `fileName` in `folder`: the one the folder's
// names give it, or where the folder cannot be listed, its own if the dialog can type it.
std::optional<TypedName> TypedNameIn(const std::string& folder, const std::string& fileName) {
  for (TypedName& name : TypedNames(FolderEntries(folder))) {
    if (name.fileName == fileName) return std::move(name);
  }
  // Reached when the listing lacks the name, as it does when the folder cannot be read.
  const Text stem = RecordingStem(fileName);
  if (DialogCanType(stem)) return TypedName{fileName, UpperCase(stem), false};
  return std::nullopt;
}

}  // namespace

std::variant<OneStepOpening, std::string> PlanOneStepOpening(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return std::string("no file was named");
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) {
    // A missing file may come back with no error set, so the text for ENOENT fills in.
    return path + ": " + (error ? error.message() : std::string(std::strerror(ENOENT)));
  }
  if (fs::is_directory(status)) return path + " is a folder, not a recording";
  const fs::path given(path);
  const std::string fileName = given.filename().string();
  if (!IsRecordingName(fileName)) {
    return fileName + " is not a recording: its name does not end in " + kRecordingSuffix;
  }
  std::string folder = given.parent_path().string();
  if (folder.empty()) folder = ".";
  const std::optional<TypedName> typed = TypedNameIn(folder, fileName);
  if (!typed) return "the folder of " + fileName + " cannot be read, so the name it is typed by is unknown";
  // The file is opened here, before EnterFolder changes the working directory and with it the
  // meaning of a relative path.
  return OneStepOpening{folder, fileName, typed->typed, typed->isShort,
                        HandedFile::Open(typed->typed + ".KOV", path.c_str())};
}

std::optional<std::string> EnterFolder(const OneStepOpening& opening) {
  if (::chdir(opening.folder.c_str()) == 0) return std::nullopt;
  return "cannot enter " + opening.folder + ": " + std::strerror(errno);
}

const HandedFile* OneStepOpener::HandedFileFor(const Text& path) const {
  if (!current_ || !current_->meant || !current_->meant->Answers(path)) return nullptr;
  // Points into current_, so it holds only until the next Begin replaces that opening.
  return &*current_->meant;
}

void OneStepOpener::Begin(const OneStepOpening& opening, std::optional<std::vector<KeyGroup>> keys) {
  current_ = opening;
  // A folder's opening has no recording to set up: the fresh run waits on its main menu.
  if (keys) {
    guide_ = SetUpGuide(std::move(*keys));
  } else {
    // Without given keys, an empty typed name leaves the guide idle and plan_ uncalled.
    guide_ = opening.typed.empty() ? SetUpGuide() : SetUpGuide(plan_(opening.typed));
  }
}

bool OneStepOpener::AtWait(const HostView& machine) {
  if (machine.keyboard.HasKey()) {
    guide_.TakenOver();
    return true;
  }
  return guide_.PressNext(machine);
}

bool OneStepOpener::BeginAsked(std::string& refusal) {
  if (!asked_) return false;
  const OneStepOpening opening = std::move(*asked_);
  std::optional<std::vector<KeyGroup>> keys = std::move(askedKeys_);
  // Moving out of an optional leaves it set, so it is reset by hand. Doing so before the folder is
  // tried means a refused opening is reported once, not again at the next wait.
  asked_.reset();
  askedKeys_.reset();
  if (std::optional<std::string> problem = EnterFolder(opening)) {
    refusal = *problem;
    return false;
  }
  // Reached only once the folder is entered; a refusal leaves the current opening and its guide as
  // they were.
  Begin(opening, std::move(keys));
  return true;
}

}  // namespace kov
