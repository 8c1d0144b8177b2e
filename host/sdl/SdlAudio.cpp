#include "host/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kov {

namespace {

constexpr int kToneHz = 800;
constexpr int kToneMilliseconds = 200;
constexpr std::int16_t kAmplitude = 6000;
// Time the device's own buffering may add before the last queued sample is heard.
constexpr int kDrainMarginMilliseconds = 300;

// Unless the user chose the audio driver: on a machine without sound cards only a sound server
// can play, and the drivers for the cards would fill standard error with complaints.
void ChooseAudioDrivers() {
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return;
  std::error_code ignored;
  if (!std::filesystem::exists("/dev/snd", ignored)) SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
}

}  // namespace

SdlBeeper::~SdlBeeper() { ShutDown(); }

bool SdlBeeper::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  if (!subsystemStarted_) {
    ChooseAudioDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return false;
    }
    subsystemStarted_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // Nowhere to play: the bell stays silent from now on rather than retrying at every beep.
    unavailable_ = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  const int samples = spec_.freq * kToneMilliseconds / 1000;
  const int halfPeriod = std::max(1, spec_.freq / (2 * kToneHz));
  tone_.resize(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    tone_[static_cast<std::size_t>(i)] = (i / halfPeriod) % 2 == 0 ? kAmplitude : -kAmplitude;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlBeeper::Beep() {
  if (!Open()) return false;
  const Uint32 toneBytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
  // Beeps faster than they can sound (a held key) do not pile up into a long buzz.
  if (SDL_GetQueuedAudioSize(device_) > toneBytes) return true;
  if (SDL_QueueAudio(device_, tone_.data(), toneBytes) != 0) return false;
  const std::uint64_t queuedMs =
      SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t) * 1000 / static_cast<std::uint64_t>(spec_.freq);
  quietAt_ = SDL_GetTicks64() + queuedMs + kDrainMarginMilliseconds;
  closeBy_ = quietAt_ + 2000;
  return true;
}

int SdlBeeper::MillisecondsUntilIdle() const {
  if (device_ == 0) return -1;
  const std::uint64_t now = SDL_GetTicks64();
  return now >= quietAt_ ? 0 : static_cast<int>(quietAt_ - now);
}

void SdlBeeper::CloseWhenDone() {
  if (device_ == 0 || SDL_GetTicks64() < quietAt_) return;
  // A device that stopped taking samples is closed all the same, a little later.
  if (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < closeBy_) {
    quietAt_ = SDL_GetTicks64() + 50;
    return;
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlBeeper::ShutDown() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
}

}  // namespace kov
