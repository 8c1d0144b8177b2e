#include "host/SetUpGuide.h"

#include <utility>

#include "screen/Keyboard.h"

namespace kov {

namespace {

constexpr int kGraphicsMode = 12;

KeyGroup Extended(std::uint8_t scanCode) { return KeyGroup{'\0', static_cast<char>(scanCode)}; }

// The menus' entries are chosen from the first one down.
KeyGroup MenuChoice(int downs) {
  KeyGroup keys;
  for (int i = 0; i < downs; ++i) keys += Extended(scan::kDown);
  return keys + static_cast<char>(key::kEnter);
}

// A confirmation question answered yes.
const KeyGroup kConfirmed = KeyGroup{static_cast<char>(key::kEnter), 'Y'};

}  // namespace

int SamplesMenuEntry(int samplesPerScreen) {
  constexpr int kChoices[] = {500, 250, 100, 50, 25};
  for (int entry = 0; entry < 5; ++entry) {
    if (kChoices[entry] == samplesPerScreen) return entry;
  }
  return -1;
}

std::vector<KeyGroup> GraphSetUpKeys(const GraphSetUp& setUp) {
  // Select display graph (the bar's second entry), then the scale.
  std::vector<KeyGroup> keys = {Extended(scan::kRight) + static_cast<char>(key::kEnter),
                                MenuChoice(static_cast<int>(setUp.scale))};
  if (setUp.reference) {
    if (!setUp.reference->empty()) keys.push_back(*setUp.reference);
    keys.push_back(kConfirmed);
  }
  // An empty name is no key: the dialog is answered by its confirmation alone.
  if (!setUp.name.empty()) keys.push_back(setUp.name);
  keys.push_back(kConfirmed);
  keys.push_back(" ");  // past the summary
  keys.push_back(MenuChoice(SamplesMenuEntry(setUp.samplesPerScreen)));
  return keys;
}

SetUpGuide::SetUpGuide(std::vector<KeyGroup> keys) : keys_(std::move(keys)), state_(State::kGuiding) {}

bool SetUpGuide::PressNext(const HostView& machine) {
  if (state_ != State::kGuiding) return false;
  if (next_ == keys_.size()) {
    state_ = machine.display.mode == kGraphicsMode ? State::kGraphShown : State::kNotTheGraph;
    return false;
  }
  for (char code : keys_[next_++]) machine.keyboard.PushCharacter(static_cast<std::uint8_t>(code));
  return true;
}

void SetUpGuide::Beeped() {
  if (state_ == State::kGuiding) state_ = State::kRefused;
}

void SetUpGuide::Paused() {
  if (state_ == State::kGuiding) state_ = State::kMissingFileBox;
}

void SetUpGuide::TakenOver() {
  if (state_ == State::kGuiding) state_ = State::kTakenOver;
}

}  // namespace kov
