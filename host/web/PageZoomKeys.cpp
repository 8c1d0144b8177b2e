#include "host/web/PageZoomKeys.h"

namespace kov {

ZoomKey ZoomKeyForPress(const BrowserKeyPress& press) {
  // With a modifier these are other keys, which the page leaves to the program.
  if (press.shift || press.ctrl || press.alt || press.meta) return ZoomKey::kNone;
  if (press.key == "F7") return ZoomKey::kIn;
  if (press.key == "F8") return ZoomKey::kOut;
  if (press.key == "F9") return ZoomKey::kFine;
  if (press.key == "Backspace") return ZoomKey::kBack;
  return ZoomKey::kNone;
}

}  // namespace kov
