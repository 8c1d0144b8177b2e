#pragma once
// The screen kit: direct fills and writes on the text screen, and bitmap-font text on the
// graphics screen. It never moves the console cursor nor changes the console colours, and its
// graphics text is not clipped by the canvas viewport.
#include "screen/Display.h"
#include "screen/SharedText.h"
#include "screen/Text.h"

namespace kov {

class Kit {
 public:
  explicit Kit(Display& display) : display_(display) {}

  int KitMakeAttribute(int foreground, int background) const;
  void KitBlinkControl(int flag);
  void KitFillArea(int top, int left, int bottom, int right, int attribute, int code);
  void KitFastPrint(const Text& text, int row, int column, int attribute);
  void KitGraphicsColour(int attribute);
  // The log of graphics texts keeps `shared` itself, not a copy of it.
  void KitGraphicsText(const SharedText& shared, int x, int y, int mode);
  void KitFont14() { fontHeight_ = 14; }
  void KitFont8() { fontHeight_ = 8; }

  int FontHeight() const { return fontHeight_; }

 private:
  Display& display_;
  int foreground_ = 15;
  int background_ = 0;
  int fontHeight_ = 14;
};

}  // namespace kov
