#include "host/sdl/SdlHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <variant>

#include "host/Cp437.h"
#include "host/ScreenImage.h"
#include "host/sdl/HandOver.h"
#include "host/sdl/LastFolder.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlKeys.h"
#include "host/sdl/WindowTitle.h"
#include "host/sdl/XdgFolders.h"
#include "screen/Channels.h"
#include "screen/ErrnoCodes.h"
#include "screen/RuntimeError.h"
#include "screen/StopExceptions.h"

namespace kov {

namespace {

// Often enough that closing the window or a signal ends a long read at once, seldom enough that
// the reading does not slow down.
constexpr std::uint64_t kBusyLookMilliseconds = 50;
constexpr std::uint64_t kFlashMilliseconds = 150;
constexpr std::uint64_t kMessageMilliseconds = 4000;
// A pointer left still this long over the picture is hidden.
constexpr std::uint64_t kPointerStillMilliseconds = 1500;

bool IsInvisibleDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Unless the user chose the video driver, SDL may only try those that show a window; Wayland
// only where a compositor can be found at all, as its library complains on standard error
// otherwise.
void ChooseVideoDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

std::string CurrentFolderForTitle() {
  std::error_code error;
  const std::string folder = std::filesystem::current_path(error).string();
  const char* home = std::getenv("HOME");
  return FolderForTitle(error ? std::string(".") : folder, home != nullptr ? home : "");
}

// The status a signal ends the program with, as a shell reports a process ended by it.
int SignalStatus() { return 128 + QuitOnSignals::Received(); }

}  // namespace

SdlHost::SdlHost(SdlHostOptions options)
    : opener_(std::move(options.oneStepPlan)), settingsFile_(std::move(options.settingsFile)) {
  if (options.opening) opener_.Begin(*options.opening);
  // An idle viewer has no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "kovgraph");
  ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    signals_.Stop();
    throw DisplayUnavailable(SDL_GetError());
  }
  running_ = true;
  // Without a display SDL settles for a driver that draws where nobody can see it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && IsInvisibleDriver(driver)) {
    std::string failure = std::string("only SDL's '") + driver + "' video driver, which shows nothing, is available";
    signals_.Stop();
    SDL_Quit();
    running_ = false;
    throw DisplayUnavailable(failure);
  }
  folder_ = CurrentFolderForTitle();
  title_ = WindowTitle(folder_, "");
  try {
    window_ = std::make_unique<SdlWindow>(title_, LoadWindowSettings(settingsFile_));
  } catch (...) {
    signals_.Stop();
    SDL_Quit();
    running_ = false;
    throw;
  }
  SDL_StartTextInput();
  // A recording dropped on the window is opened in one step.
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  picture_.RestartBlinking(SDL_GetTicks64());
}

SdlHost::~SdlHost() { ShutDown(); }

void SdlHost::ShutDown() {
  if (!running_) return;
  signals_.Stop();
  beeper_.ShutDown();
  if (window_) SaveWindowSettings(settingsFile_, window_->Settings());
  window_.reset();
  SDL_Quit();
  running_ = false;
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: throw ProgramExit{0};
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      window_->Invalidate();
      picture_.Forget();
      break;
    default: break;
  }
}

void SdlHost::TakeScreenshot(const Display& display) {
  const char* home = std::getenv("HOME");
  try {
    const std::filesystem::path written = WriteScreenshot(
        RenderScreen(display), PicturesFolder(PictureFolderSourcesFromEnvironment()), std::time(nullptr));
    message_ = "Screenshot saved as " + FolderForTitle(written.string(), home != nullptr ? home : "");
  } catch (const std::exception& failure) {
    message_ = std::string("Screenshot not saved: ") + failure.what();
  }
  messageUntil_ = SDL_GetTicks64() + kMessageMilliseconds;
  window_->SetNotice(message_);
}

void SdlHost::Handle(const SDL_Event& event, const HostView& machine) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramExit{QuitOnSignals::Requested() ? SignalStatus() : 0};
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION:
      SDL_ShowCursor(SDL_ENABLE);
      pointerHideAt_ = SDL_GetTicks64() + kPointerStillMilliseconds;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      const HostKey hostKey = HostKeyFor(k.scancode, k.mod);
      if (hostKey != HostKey::kNone) {
        if (event.key.repeat != 0) break;
        switch (hostKey) {
          case HostKey::kFullScreen: window_->ToggleFullScreen(); break;
          case HostKey::kScaling: window_->ToggleScaling(); break;
          case HostKey::kScreenshot: TakeScreenshot(machine.display); break;
          case HostKey::kNone: break;
        }
        picture_.Forget();
        break;
      }
      if (std::optional<MachineKey> key = KeyForKeyDown(k.scancode, k.sym, k.mod)) {
        machine.keyboard.Push(*key);
        picture_.RestartBlinking(SDL_GetTicks64());
      }
      break;
    }
    case SDL_DROPFILE: {
      const std::string path = event.drop.file != nullptr ? event.drop.file : "";
      SDL_free(event.drop.file);
      Dropped(path);
      break;
    }
    case SDL_TEXTINPUT:
      for (char code : CodesForText(event.text.text)) {
        machine.keyboard.Push(MachineKey::Character(static_cast<std::uint8_t>(code)));
        picture_.RestartBlinking(SDL_GetTicks64());
      }
      break;
    default: break;
  }
}

void SdlHost::SayInTitle(const std::string& message) {
  message_ = message;
  messageUntil_ = SDL_GetTicks64() + kMessageMilliseconds;
}

void SdlHost::Dropped(const std::string& path) {
  std::variant<OneStepOpening, std::string> plan = PlanOneStepOpening(path);
  if (auto* refusal = std::get_if<std::string>(&plan)) {
    // The run in progress goes on: a file that is no recording would only end on an error.
    std::cerr << "kovgraph: not opened: " << *refusal << "\n";
    SayInTitle("Not opened: " + *refusal);
    return;
  }
  opener_.Ask(std::get<OneStepOpening>(std::move(plan)));
}

void SdlHost::BeginAskedOpening() {
  const std::optional<std::string> refusal = kov::BeginAskedOpening(opener_, [this] {
    // The new run's machine starts from nothing, and so does what the window showed of the old.
    picture_.Forget();
    graphShown_.reset();
    message_.clear();
    messageUntil_ = 0;
    folder_ = CurrentFolderForTitle();
  });
  if (refusal) {
    std::cerr << "kovgraph: not opened: " << *refusal << "\n";
    SayInTitle("Not opened: " + *refusal);
  }
}

void SdlHost::TakePendingEvents(const HostView& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, machine);
}

void SdlHost::WaitForEvents(const HostView& machine, int milliseconds) {
  SDL_Event event;
  const int got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
  if (got != 0) {
    Handle(event, machine);
  } else if (milliseconds < 0) {
    // Without a time limit only a broken event queue returns empty-handed; waiting again would spin.
    std::cerr << "kovgraph: the window stopped delivering events: " << SDL_GetError() << "\n";
    throw ProgramExit{1};
  }
  TakePendingEvents(machine);
}

bool SdlHost::Blinks(const Display& display) {
  return window_->Visible() && picture_.Blinks(display);  // nobody sees a hidden window blink
}

int SdlHost::NextWakeUp(const Display& display) {
  const std::uint64_t now = SDL_GetTicks64();
  long wake = -1;
  auto wakeAt = [&](std::uint64_t at) {
    if (at == 0) return;
    const long in = at > now ? static_cast<long>(at - now) : 0;
    wake = wake < 0 ? in : std::min(wake, in);
  };
  if (Blinks(display)) wakeAt(now + static_cast<std::uint64_t>(picture_.UntilBlinkChanges(display, now)));
  wakeAt(flashUntil_);
  wakeAt(messageUntil_);
  wakeAt(pointerHideAt_);
  const int audio = beeper_.MillisecondsUntilIdle();
  if (audio >= 0) wakeAt(now + static_cast<std::uint64_t>(audio));
  return wake < 0 ? -1 : static_cast<int>(std::max(wake, 1L));
}

void SdlHost::UpdateTimers() {
  const std::uint64_t now = SDL_GetTicks64();
  if (flashUntil_ != 0 && now >= flashUntil_) {
    flashUntil_ = 0;
    window_->SetFlash(false);
    picture_.Forget();
  }
  if (messageUntil_ != 0 && now >= messageUntil_) {
    messageUntil_ = 0;
    message_.clear();
    window_->SetNotice(message_);
    picture_.Forget();
  }
  if (pointerHideAt_ != 0 && now >= pointerHideAt_) {
    pointerHideAt_ = 0;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // Over the black border the pointer may stay: it hides nothing there.
    if (SDL_GetMouseFocus() == nullptr || window_->OnPicture(x, y)) SDL_ShowCursor(SDL_DISABLE);
  }
}

void SdlHost::GraphShown(const Text& dataFilePath) {
  opener_.GraphShown();
  // Named as typed first (a short name perhaps), then as the folder names it.
  const std::string own = std::filesystem::path(FindOnDisk(dataFilePath)).filename().string();
  graphShown_ = RecordingForTitle(Cp437ToUtf8(dataFilePath), own);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return;
  if (std::optional<std::string> problem = KeepLastFolder(LastFolderFile(), folder.string())) {
    std::cerr << "kovgraph: the folder last opened is not kept: " << *problem << "\n";
  }
}

void SdlHost::GraphLeft() { graphShown_.reset(); }

void SdlHost::MissingFileShown(const MissingFileNotice& /*notice*/) { opener_.MissingFileShown(); }

void SdlHost::UpdateTitle() {
  std::string title;
  if (!message_.empty()) {
    title = message_ + " - kovgraph";
  } else {
    title = WindowTitle(folder_, graphShown_.value_or(""));
  }
  if (title == title_) return;
  title_ = title;
  window_->SetTitle(title_);
}

void SdlHost::ShowIfChanged(const Display& display) {
  UpdateTimers();
  UpdateTitle();
  if (!window_->Visible()) {
    picture_.Forget();  // drawn whole once it can be seen again
    return;
  }
  if (const std::optional<RenderOptions> options = picture_.NextPicture(display, SDL_GetTicks64())) {
    window_->Show(RenderScreen(display, *options));
    if (!pointerHidden_) {
      // The program never uses the mouse: the pointer stays out of the picture's way. Hidden
      // only once the first picture is up: an empty pointer has the X cursor library read the
      // icon themes first, a wait the first picture need not have.
      SDL_ShowCursor(SDL_DISABLE);
      pointerHidden_ = true;
    }
  }
}

void SdlHost::ThrowIfEnded() const {
  if (!running_) throw ProgramExit{1};
  if (QuitOnSignals::Requested()) throw ProgramExit{SignalStatus()};
}

std::uint64_t SdlHost::NowMilliseconds() { return SDL_GetTicks64(); }

void SdlHost::WaitForEventsUntil(const HostView& machine, std::uint64_t until) {
  const std::uint64_t now = SDL_GetTicks64();
  if (until > now) {
    WaitForEvents(machine, LiveWaitMilliseconds(now, until, NextWakeUp(machine.display)));
  } else {
    TakePendingEvents(machine);
  }
  BeginAskedOpening();
  if (machine.keyboard.HasKey()) return;
  ShowIfChanged(machine.display);
  beeper_.CloseWhenDone();
}

void SdlHost::WaitForKey(const HostView& machine) {
  ThrowIfEnded();
  LiveWaitForKey(*this, machine, &opener_);
}

void SdlHost::Pause(const HostView& machine, int seconds) {
  ThrowIfEnded();
  LivePause(*this, machine, seconds, &opener_);
}

void SdlHost::WhileBusy(const HostView& machine) {
  ThrowIfEnded();
  const std::uint64_t now = SDL_GetTicks64();
  if (now - lastBusyLook_ < kBusyLookMilliseconds) return;
  lastBusyLook_ = now;
  TakePendingEvents(machine);
  BeginAskedOpening();
  ShowIfChanged(machine.display);
}

void SdlHost::Beep() {
  opener_.Beeped();
  if (!running_ || beeper_.Beep()) return;
  // No sound device: the bell is seen instead of heard, and a window in the background asks
  // for attention.
  flashUntil_ = SDL_GetTicks64() + kFlashMilliseconds;
  window_->SetFlash(true);
  picture_.Forget();
  if ((SDL_GetWindowFlags(SDL_GetWindowFromID(window_->Id())) & SDL_WINDOW_INPUT_FOCUS) == 0) {
    SDL_FlashWindow(SDL_GetWindowFromID(window_->Id()), SDL_FLASH_BRIEFLY);
  }
}

void SdlHost::HandOver(const std::string& path) {
  const std::string program = ProgramPath(path);
  // Refused before anything is shut down, so that the program goes on showing the error.
  if (int code = ProgramStartError(program); code != 0) Raise(code, "RunProgram");
  ShutDown();
  ReplaceProcess(program);
  // The window is gone by now: all that is left is to say so.
  const int error = errno;
  std::cerr << "kovgraph: " << path << " could not be started: " << ErrorMessage(ProgramStartErrorCode(error)) << " ("
            << std::strerror(error) << ")\n";
  throw ProgramExit{1};
}

}  // namespace kov
