/*
 * Feeds one key group per wait and keeps the first outcome reached, since the state changes only
 * while it is still guiding.
 */
#include "host/SetUpGuide.h"

#include <utility>

namespace kov {

SetUpGuide::SetUpGuide(std::vector<KeyGroup> keys) : keys_(std::move(keys)), state_(State::kGuiding) {}

bool SetUpGuide::PressNext(const HostView& machine) {
  if (state_ != State::kGuiding) return false;
  // Judged one call after the last group was pushed, so a GraphShown() that arrives in between
  // still counts.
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

void SetUpGuide::MissingFileShown() {
  if (state_ == State::kGuiding) state_ = State::kMissingFileBox;
}

void SetUpGuide::TakenOver() {
  if (state_ == State::kGuiding) state_ = State::kTakenOver;
}

}  // namespace kov
