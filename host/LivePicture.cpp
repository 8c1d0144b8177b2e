/*
 * Reduces what is on screen to the display's generation, cursor and blink phase, and asks for a
 * new picture only when one of them differs from the last picture handed out. NextPicture and
 * UntilBlinkChanges count from the same blinkEpoch_, so a wait of the given length ends as the
 * phase flips.
 */
#include "host/LivePicture.h"

namespace kov {

bool LivePicture::Blinks(const Display& display) {
  if (display.mode != kTextMode) return false;  // the graphics screen has neither cursor nor blinking cells
  if (display.cursor.visible) return true;
  if (blinkScanGeneration_ != display.generation) {
    blinkScanGeneration_ = display.generation;
    blinkingCells_ = false;
    for (int row = 1; display.blinkEnabled && row <= kTextRows && !blinkingCells_; ++row) {
      for (int column = 1; column <= Display::kColumns && !blinkingCells_; ++column) {
        blinkingCells_ = (display.At(row, column).attribute & 0x80) != 0;
      }
    }
  }
  return blinkingCells_;
}

bool LivePicture::BlinkPhaseOn(std::uint64_t nowMilliseconds) const {
  // Up to 265 ms after the epoch the quotient is 0, on; from 266 it is 1, off.
  return ((nowMilliseconds - blinkEpoch_) / kBlinkMilliseconds) % 2 == 0;
}

std::optional<RenderOptions> LivePicture::NextPicture(const Display& display, std::uint64_t nowMilliseconds) {
  // The phase stays true when nothing blinks, so passing time alone causes no redraw.
  const bool phase = Blinks(display) ? BlinkPhaseOn(nowMilliseconds) : true;
  const Shown now{display.generation, display.cursor.visible && phase, phase};
  if (shown_ && *shown_ == now) return std::nullopt;
  shown_ = now;
  RenderOptions options;
  options.blinkVisible = phase;
  options.cursorVisible = now.cursorOn;
  return options;
}

int LivePicture::UntilBlinkChanges(const Display& display, std::uint64_t nowMilliseconds) {
  if (!Blinks(display)) return -1;
  return static_cast<int>(kBlinkMilliseconds - (nowMilliseconds - blinkEpoch_) % kBlinkMilliseconds);
}

}  // namespace kov
