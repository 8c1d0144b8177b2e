#pragma once
// What a host that shows the display live has on screen, and when that must change although the
// display has not: the text screen's blinking cursor and blinking characters. The window and the
// page share it, so that they blink alike and draw only when something they show changes.
#include <cstdint>
#include <optional>

#include "host/ScreenImage.h"
#include "screen/Display.h"

namespace kov {

class LivePicture {
 public:
  // Half a period of the blinking, as on the PC's text screen.
  static constexpr std::uint64_t kBlinkMilliseconds = 266;

  // A key was typed: the cursor shows at once and blinks on from this moment.
  void RestartBlinking(std::uint64_t nowMilliseconds) { blinkEpoch_ = nowMilliseconds; }
  // The host's picture was lost or hidden: the next one is drawn whatever it shows.
  void Forget() { shown_.reset(); }

  // Whether anything on the display blinks (only the text screen has a cursor or blinking cells).
  bool Blinks(const Display& display);
  // How to draw the display now, or nothing while the picture shown is still right. A result
  // counts as shown.
  std::optional<RenderOptions> NextPicture(const Display& display, std::uint64_t nowMilliseconds);
  // Milliseconds from now until the blinking changes the picture; -1 when nothing blinks.
  int UntilBlinkChanges(const Display& display, std::uint64_t nowMilliseconds);

 private:
  struct Shown {
    std::uint64_t generation = 0;
    bool cursorOn = false;
    bool blinkOn = false;
    bool operator==(const Shown&) const = default;
  };

  bool BlinkPhaseOn(std::uint64_t nowMilliseconds) const;

  std::optional<Shown> shown_;
  std::uint64_t blinkEpoch_ = 0;
  std::uint64_t blinkScanGeneration_ = ~std::uint64_t{0};
  bool blinkingCells_ = false;
};

}  // namespace kov
