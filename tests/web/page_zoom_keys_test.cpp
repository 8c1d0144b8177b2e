// The page's zoom keys: the window's, and only without a modifier (Ctrl+Backspace and Shift+F7
// are other keys, which go on to the program).
#include "host/web/PageZoomKeys.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(PageZoomKeys, TheWindowsKeysWithoutAModifier) {
  const struct {
    const char* key;
    bool shift, ctrl, alt, meta;
    ZoomKey zoom;
  } cases[] = {
      {"F7", false, false, false, false, ZoomKey::kIn},
      {"F8", false, false, false, false, ZoomKey::kOut},
      {"F9", false, false, false, false, ZoomKey::kFine},
      {"Backspace", false, false, false, false, ZoomKey::kBack},
      {"F7", true, false, false, false, ZoomKey::kNone},
      {"F8", false, true, false, false, ZoomKey::kNone},
      {"F9", false, false, true, false, ZoomKey::kNone},
      {"Backspace", false, false, false, true, ZoomKey::kNone},
      {"Backspace", false, true, false, false, ZoomKey::kNone},
      {"F10", false, false, false, false, ZoomKey::kNone},
      {"Delete", false, false, false, false, ZoomKey::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ZoomKeyForPress(BrowserKeyPress{c.key, "", c.shift, c.ctrl, c.alt, c.meta}), c.zoom);
  }
}

}  // namespace
}  // namespace kov
