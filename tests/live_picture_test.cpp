// What a live host draws and when: only a changed display or a change of the blink phase makes a
// new picture, and only the text screen blinks.
#include <gtest/gtest.h>

#include "host/LivePicture.h"
#include "screen/Display.h"

namespace kov::tests {
namespace {

TEST(LivePicture, DrawsOnlyWhatChanged) {
  Display display;
  LivePicture picture;
  ASSERT_TRUE(picture.NextPicture(display, 0).has_value());
  EXPECT_FALSE(picture.NextPicture(display, 100).has_value());  // nothing blinks, nothing changed
  EXPECT_EQ(picture.UntilBlinkChanges(display, 100), -1);
  display.Touch();
  EXPECT_TRUE(picture.NextPicture(display, 200).has_value());
  picture.Forget();
  EXPECT_TRUE(picture.NextPicture(display, 300).has_value());
}

TEST(LivePicture, TheCursorBlinksEvery266MillisecondsFromTheLastKey) {
  Display display;
  display.cursor.visible = true;
  LivePicture picture;
  picture.RestartBlinking(1000);
  struct Step {
    std::uint64_t now;
    bool drawn;
    bool cursorOn;
  } steps[] = {{1000, true, true}, {1265, false, true}, {1266, true, false}, {1400, false, false}, {1532, true, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    const auto options = picture.NextPicture(display, step.now);
    ASSERT_EQ(options.has_value(), step.drawn);
    if (options) {
      EXPECT_EQ(options->cursorVisible, step.cursorOn);
    }
  }
  EXPECT_EQ(picture.UntilBlinkChanges(display, 1400), 132);
  // A key shows the cursor at once, though its phase was off.
  ASSERT_TRUE(picture.NextPicture(display, 1800).has_value());
  picture.RestartBlinking(1850);
  const auto options = picture.NextPicture(display, 1850);
  ASSERT_TRUE(options.has_value());
  EXPECT_TRUE(options->cursorVisible);
}

TEST(LivePicture, BlinkingCellsBlinkOnlyOnTheTextScreenWithBlinkingOn) {
  struct Case {
    int mode;
    bool blinkEnabled;
    bool blinks;
  } cases[] = {{0, true, true}, {0, false, false}, {12, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.blinkEnabled);
    Display display;
    display.mode = c.mode;
    display.blinkEnabled = c.blinkEnabled;
    display.At(25, 80).attribute = 0x87;
    LivePicture picture;
    EXPECT_EQ(picture.Blinks(display), c.blinks);
    ASSERT_TRUE(picture.NextPicture(display, 0).has_value());
    const auto later = picture.NextPicture(display, LivePicture::kBlinkMilliseconds);
    ASSERT_EQ(later.has_value(), c.blinks);
    if (later) {
      EXPECT_FALSE(later->blinkVisible);
    }
  }
}

}  // namespace
}  // namespace kov::tests
