#pragma once
// Keys that take the program through the set-up of a graph as a user would, pressed only while
// the screens are the ones they are meant for. Every key of the set-up is one its screen takes
// without a sound, and the set-up's only timed pause is the missing-file box: so a beep or a
// pause before the graph says that the keys still to come would land on other screens, and the
// guide stops there, leaving the user (or the runner) what the program shows.
#include <cstddef>
#include <optional>
#include <vector>

#include "screen/HostPort.h"
#include "screen/Keyboard.h"
#include "screen/Text.h"

namespace kov {

// The keys pressed at one wait of the program.
using KeyGroup = std::vector<MachineKey>;

// The character keys that type `text` (code page 437).
KeyGroup TypedKeys(const Text& text);

// The choices of the set-up of one graph, in the dialogs' own terms.
struct GraphSetUp {
  // The scale menu's entries, top to bottom.
  enum class Scale { kAuto, kTenMillivoltResolution, kOneMillivoltResolution };
  Scale scale = Scale::kAuto;
  std::optional<Text> reference;  // typed in the reference-voltage dialog (code page 437)
  Text name;                      // typed in the file-name dialog (code page 437)
  int samplesMenuEntry = 0;       // the samples-per-screen menu's entry, from its first (500) down
};

// From the main menu as start-up leaves it to the graph: Select display graph, the scale, the
// reference and its confirmation, the name and its confirmation, a key past the summary, the
// samples per screen. One group for each wait.
std::vector<KeyGroup> GraphSetUpKeys(const GraphSetUp& setUp);

class SetUpGuide {
 public:
  enum class State {
    kGuiding,         // keys are still to be pressed, or the graph is still to be seen
    kGraphShown,      // every key was taken and the program said its graph is shown
    kMissingFileBox,  // the program paused: it could not read the recording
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
  // The program paused for a time.
  void Paused();
  // The program's word that its graph is on the screen.
  void GraphShown() { graphShown_ = true; }
  // The user's own keys are waiting: the set-up is theirs from here on.
  void TakenOver();

  State state() const { return state_; }
  bool Guiding() const { return state_ == State::kGuiding; }

 private:
  std::vector<KeyGroup> keys_;
  std::size_t next_ = 0;
  bool graphShown_ = false;
  State state_ = State::kGraphShown;
};

}  // namespace kov
