#pragma once
// What the page reads off the program's screens for its pointer, its touch and its readout keys:
// the graph window drawn (for the readout, the description a screen reader hears and the table
// of samples), the menu shown and the keys the screen names. Everything comes from the program's
// notices; the page is told as JSON, and a click or a wheel is turned into the keys a user would
// press.
#include <optional>
#include <string>
#include <vector>

#include "host/GraphReadout.h"
#include "host/web/WebKeys.h"
#include "screen/Keyboard.h"
#include "screen/PointerNotices.h"

namespace kov {

struct Display;

// The notice as the page takes it: the recording, the window's range and figures, and every
// sample shown as [number, seconds ("" for a Timed recording), volts], in the texts the readout
// shows.
std::string WindowJson(const GraphWindowNotice& notice);
// The readout to draw over the picture, or "null" for none.
// The menu that waits for a key: its entries' cells, which is current, a pop-up's box.
std::string MenuJson(const MenuNotice& menu);
std::string OverlayJson(const std::optional<ReadoutOverlay>& overlay, const std::optional<PlottedSample>& sample,
                        const GraphWindowNotice* notice, bool cursor);

class PageReading {
 public:
  void WindowShown(const GraphWindowNotice& notice);
  void GraphLeft();
  // The menu is passed on to the page too, which tells whoever follows it (its tests).
  void MenuShown(const MenuNotice& notice);
  void MenuLeft();
  void KeyPlacesShown(const std::vector<KeyPlace>& places) { places_ = places; }

  // The pointer or a finger at (x, y) of the graphics screen's pixels, or gone from the picture.
  void PointerAt(std::optional<int> x, int y);
  bool OnGraph() const { return readout_.OnGraph(); }
  // The sample read under the pointer or the cursor, for the fine scales.
  std::optional<PlottedSample> Reading() const { return readout_.Reading(); }
  // The key cursor's sample while it is shown: a zoom keeps it in the window, and shows the
  // cursor on it again over the new view.
  std::optional<int> CursorSample() const { return readout_.CursorSample(); }
  void ShowCursorAt(int sample);
  // The sample a pointer at (x, y) would read: none off the plot area.
  std::optional<PlottedSample> SampleAt(int x, int y) const { return readout_.SampleAt(x, y); }
  // F2, Ctrl+Left/Right and Ctrl+Shift+Left/Right while a graph is shown: taken for the
  // readout's cursor (true), never given to the program, which does not read them there.
  bool TookReadoutKey(const BrowserKeyPress& press);
  // The keys a click at pixel (x, y) of the picture presses, from the menu and the keys the
  // program said are where.
  KeyGroup ClickKeys(const Display& display, int x, int y) const;
  // The wheel or a swipe on the graph: `notches` towards the user go on through the recording,
  // as Right does (with `screen` a screen at a time, as PgDn); the other way back. Nothing off
  // the graph.
  KeyGroup WheelKeys(int notches, bool screen) const;

 private:
  void SendOverlay() const;

  GraphReadout readout_;
  std::optional<GraphWindowNotice> notice_;
  std::optional<MenuNotice> menu_;
  std::vector<KeyPlace> places_;
};

}  // namespace kov
