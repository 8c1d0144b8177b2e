#pragma once
// The console bell: a short square-wave tone queued on an audio device. The device is opened
// for a beep and closed once the tone has played, so an idle viewer keeps no audio thread busy.
// Where no audio device can be opened Beep says so, and the window shows the bell instead.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kov {

class SdlBeeper {
 public:
  SdlBeeper() = default;
  ~SdlBeeper();
  SdlBeeper(const SdlBeeper&) = delete;
  SdlBeeper& operator=(const SdlBeeper&) = delete;

  // Never blocks while the tone sounds. False when there is no device to sound it on.
  bool Beep();
  // Milliseconds until the device may be closed (-1 when none is open).
  int MillisecondsUntilIdle() const;
  // Closes the device once the queued tone has played.
  void CloseWhenDone();
  void ShutDown();

 private:
  bool Open();

  bool unavailable_ = false;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<std::int16_t> tone_;
  std::uint64_t quietAt_ = 0;  // SDL ticks after which the queued tone has surely played
  std::uint64_t closeBy_ = 0;
};

}  // namespace kov
