#pragma once
// The host of kovgraph: the machine in one SDL window. Every wait blocks on SDL's event queue;
// the only timed wake-ups are the blinking cursor of the line entry (and blinking characters,
// should a screen ever show some), the pause, and closing the audio device after a beep.
#include <cstdint>
#include <memory>
#include <optional>

#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlSignals.h"
#include "host/sdl/SdlWindow.h"
#include "screen/HostPort.h"

namespace kov {

struct Display;

class SdlHost : public HostPort {
 public:
  // Throws DisplayUnavailable when there is no display to open a window on.
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;
  // Looks at the event queue a few times a second, so that a close or a signal ends a long read.
  void WhileBusy(const HostView& machine) override;

 private:
  // What the window shows: a new picture is drawn only when one of these changes.
  struct Shown {
    std::uint64_t generation = 0;
    bool cursorOn = false;
    bool blinkOn = false;
    bool operator==(const Shown&) const = default;
  };

  void TakePendingEvents(const HostView& machine);
  // Waits at most `milliseconds` (-1: without limit) for one event, then takes the rest.
  void WaitForEvents(const HostView& machine, int milliseconds);
  void Handle(const SDL_Event& event, const HostView& machine);
  void ShowIfChanged(const Display& display);
  bool BlinkPhaseOn() const;
  // Milliseconds until the picture or the audio device next needs attention; -1: never.
  int NextWakeUp(const Display& display);
  bool NeedsBlinking(const Display& display);
  void ShutDown();
  void ThrowIfEnded() const;

  bool running_ = false;
  QuitOnSignals signals_;
  std::unique_ptr<SdlWindow> window_;
  SdlBeeper beeper_;
  std::optional<Shown> shown_;  // nothing: the window needs drawing whatever the display holds
  std::uint64_t blinkEpoch_ = 0;
  std::uint64_t blinkScanGeneration_ = ~std::uint64_t{0};
  bool blinkingCells_ = false;
  std::uint64_t lastBusyLook_ = 0;
};

}  // namespace kov
