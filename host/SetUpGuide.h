#pragma once
// Keys that take the program through the set-up of a graph as a user would, pressed only while
// the screens are the ones they are meant for. The keys are the program's plan (app/SetUpPlan.h,
// handed over by programs/); every one of them is taken by its screen without a sound, so a beep
// before the graph says that the keys still to come would land on other screens, and the guide
// stops there, as it does when the program says it shows the missing-file box, leaving the user
// (or the runner) what the program shows.
#include <cstddef>
#include <vector>

#include "screen/HostPort.h"
#include "screen/Keyboard.h"

namespace kov {

class SetUpGuide {
 public:
  enum class State {
    kGuiding,         // keys are still to be pressed, or the graph is still to be seen
    kGraphShown,      // every key was taken and the program said its graph is shown
    kMissingFileBox,  // the program said it shows the missing-file box: it could not read the recording
    kRefused,         // a screen refused a key: it beeped
    kNotTheGraph,     // every key was taken, and the program waits on another screen
    kTakenOver,       // the user pressed keys of their own
  };

  // A guide with no keys has nothing to do: it starts as if the graph were shown.
  SetUpGuide() = default;
  explicit SetUpGuide(std::vector<KeyGroup> keys);

  // At each wait for a key: presses the next group and says true; false once there is nothing
  // (more) to press, and then the program waits for the user (or the rest of a script).
  bool PressNext(const HostView& machine);
  // The program sounded the bell.
  void Beeped();
  // The program's word that it shows the missing-file box.
  void MissingFileShown();
  // The program's word that its graph is on the screen.
  void GraphShown() { graphShown_ = true; }
  // The user's own keys are waiting: the set-up is theirs from here on.
  void TakenOver();

  State state() const { return state_; }
  bool Guiding() const { return state_ == State::kGuiding; }
  // Still guiding, with a group of keys yet to press: the screen shown now is one on the way.
  bool KeysLeft() const { return Guiding() && next_ < keys_.size(); }

 private:
  std::vector<KeyGroup> keys_;
  std::size_t next_ = 0;
  bool graphShown_ = false;
  State state_ = State::kGraphShown;
};

}  // namespace kov
