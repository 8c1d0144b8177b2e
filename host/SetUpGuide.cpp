#include "host/SetUpGuide.h"

#include <utility>

namespace kov {

namespace {

// The menus' entries are chosen from the first one down.
KeyGroup MenuChoice(int downs) {
  KeyGroup keys(static_cast<std::size_t>(downs), MachineKey::Extended(scan::kDown));
  keys.push_back(MachineKey::Character(key::kEnter));
  return keys;
}

// A confirmation question answered yes.
const KeyGroup kConfirmed = {MachineKey::Character(key::kEnter), MachineKey::Character('Y')};

}  // namespace

KeyGroup TypedKeys(const Text& text) {
  KeyGroup keys;
  for (unsigned char code : text) keys.push_back(MachineKey::Character(code));
  return keys;
}

std::vector<KeyGroup> GraphSetUpKeys(const GraphSetUp& setUp) {
  // Select display graph (the bar's second entry), then the scale.
  std::vector<KeyGroup> keys = {{MachineKey::Extended(scan::kRight), MachineKey::Character(key::kEnter)},
                                MenuChoice(static_cast<int>(setUp.scale))};
  if (setUp.reference) {
    if (!setUp.reference->empty()) keys.push_back(TypedKeys(*setUp.reference));
    keys.push_back(kConfirmed);
  }
  // An empty name is no key: the dialog is answered by its confirmation alone.
  if (!setUp.name.empty()) keys.push_back(TypedKeys(setUp.name));
  keys.push_back(kConfirmed);
  keys.push_back({MachineKey::Character(' ')});  // past the summary
  keys.push_back(MenuChoice(setUp.samplesMenuEntry));
  return keys;
}

SetUpGuide::SetUpGuide(std::vector<KeyGroup> keys) : keys_(std::move(keys)), state_(State::kGuiding) {}

bool SetUpGuide::PressNext(const HostView& machine) {
  if (state_ != State::kGuiding) return false;
  if (next_ == keys_.size()) {
    state_ = graphShown_ ? State::kGraphShown : State::kNotTheGraph;
    return false;
  }
  for (const MachineKey& key : keys_[next_++]) machine.keyboard.Push(key);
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
