#include "host/web/WebHost.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "host/ScreenImage.h"
#include "host/web/PageBridge.h"
#include "host/web/RgbaImage.h"
#include "host/web/WebKeys.h"
#include "screen/RuntimeError.h"

namespace kov {

namespace {

// Half a period of the cursor's blinking, as on the PC's text screen (and in the window).
constexpr double kBlinkMilliseconds = 266;

WebHost* current = nullptr;

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* host) {
  const BrowserKeyPress press{event->key,          event->code,        event->shiftKey != 0,
                              event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0};
  return static_cast<WebHost*>(host)->OnKeyPress(KeyForBrowserKeyPress(press)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebHost::WebHost(const char* screenSelector) : screenSelector_(screenSelector) {
  current = this;
  blinkEpoch_ = PageNow();
  emscripten_set_keydown_callback(screenSelector_.c_str(), this, EM_TRUE, OnKeyDown);
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(screenSelector_.c_str(), nullptr, EM_TRUE, nullptr);
  if (current == this) current = nullptr;
}

WebHost* WebHost::Current() { return current; }

bool WebHost::OnKeyPress(const PageKey& key) {
  switch (key.action) {
    case PageKeyAction::kIgnore: return false;
    case PageKeyAction::kToggleFullScreen: PageToggleFullScreen(); return true;
    case PageKeyAction::kMachineKeys:
      typed_ += key.codes;
      blinkEpoch_ = PageNow();
      PageWake();
      return true;
  }
  return false;
}

void WebHost::RequestShot() {
  shotRequested_ = true;
  PageWake();
}

void WebHost::Settle(const HostView& machine) {
  for (char code : typed_) machine.keyboard.PushCharacter(static_cast<std::uint8_t>(code));
  typed_.clear();
  if (shotRequested_ && !machine.keyboard.HasKey()) {
    shotRequested_ = false;
    // The same picture as kovgraph-replay's shot: no cursor, blinking characters shown.
    const IndexedImage image = RenderScreen(machine.display);
    const std::vector<std::uint8_t> rgba = ToRgba(image);
    PageSaveShot(rgba.data(), image.width, image.height);
  }
}

bool WebHost::NeedsBlinking(const Display& display) {
  if (display.mode != 0) return false;  // the graphics screen has neither cursor nor blinking cells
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

bool WebHost::BlinkPhaseOn() const {
  return static_cast<long long>((PageNow() - blinkEpoch_) / kBlinkMilliseconds) % 2 == 0;
}

int WebHost::NextBlink(const Display& display) {
  if (!NeedsBlinking(display)) return -1;
  const double elapsed = PageNow() - blinkEpoch_;
  const double left = kBlinkMilliseconds - std::fmod(elapsed, kBlinkMilliseconds);
  return std::max(1, static_cast<int>(std::ceil(left)));
}

void WebHost::ShowIfChanged(const Display& display) {
  const bool phase = NeedsBlinking(display) ? BlinkPhaseOn() : true;
  const Shown now{display.generation, display.cursor.visible && phase, phase};
  if (shown_ && *shown_ == now) return;
  RenderOptions options;
  options.blinkVisible = phase;
  options.cursorVisible = now.cursorOn;
  const IndexedImage image = RenderScreen(display, options);
  const std::vector<std::uint8_t> rgba = ToRgba(image);
  PageShow(rgba.data(), image.width, image.height);
  shown_ = now;
}

void WebHost::WaitForKey(const HostView& machine) {
  Settle(machine);
  while (!machine.keyboard.HasKey()) {
    ShowIfChanged(machine.display);
    PageSleep(NextBlink(machine.display));
    Settle(machine);
  }
}

void WebHost::Pause(const HostView& machine, int seconds) {
  Settle(machine);
  if (machine.keyboard.HasKey()) return;
  if (seconds <= 0) {
    WaitForKey(machine);
    return;
  }
  const double deadline = PageNow() + seconds * 1000.0;
  for (;;) {
    ShowIfChanged(machine.display);
    const double now = PageNow();
    if (now >= deadline) return;
    int wait = static_cast<int>(std::ceil(deadline - now));
    const int blink = NextBlink(machine.display);
    if (blink >= 0) wait = std::min(wait, blink);
    PageSleep(wait);
    Settle(machine);
    if (machine.keyboard.HasKey()) return;
  }
}

void WebHost::Beep() { PageBeep(); }

void WebHost::HandOver(const std::string& /*path*/) {
  // A page cannot start a program; the folder holds only recordings, so this is not reached.
  Raise(75, "RunProgram");
}

}  // namespace kov

// The page's requests, called from its toolbar while the program sleeps.
extern "C" {
EMSCRIPTEN_KEEPALIVE void kovgraph_request_shot() {
  if (kov::WebHost* host = kov::WebHost::Current()) host->RequestShot();
}
}
