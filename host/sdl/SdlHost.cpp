#include "host/sdl/SdlHost.h"

#include <unistd.h>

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
#include "host/DropList.h"
#include "host/PointerKeys.h"
#include "host/ScreenImage.h"
#include "host/sdl/HandOver.h"
#include "host/sdl/LastFolder.h"
#include "host/sdl/OverviewKeys.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlKeys.h"
#include "host/sdl/StartingFolder.h"
#include "host/sdl/WindowTitle.h"
#include "host/sdl/XdgFolders.h"
#include "host/sdl/ZoomKeys.h"
#include "screen/Channels.h"
#include "screen/ErrnoCodes.h"
#include "screen/PcKeyboard.h"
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
  return FolderForTitle(error ? std::string(".") : folder, HomeFolder());
}

// The status a signal ends the program with, as a shell reports a process ended by it.
int SignalStatus() { return 128 + QuitOnSignals::Received(); }

}  // namespace

SdlHost::SdlHost(SdlHostOptions options)
    : opener_(std::move(options.oneStepPlan)),
      whyNoGraph_(std::move(options.whyNoGraph)),
      settingsFile_(std::move(options.settingsFile)),
      zoom_(std::move(options.zoomPlan)),
      overview_(std::move(options.overviewPlan)),
      figureWriter_(std::move(options.figureWriter)) {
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
  lateWakeups_.emplace();
  folder_ = CurrentFolderForTitle();
  title_ = WindowTitle(folder_, "");
  try {
    signals_.StartWatching();
    // Before the window exists: setting the filter empties the queue.
    dropLists_ = std::make_unique<X11DropLists>();
    window_ = std::make_unique<SdlWindow>(title_, LoadWindowSettings(settingsFile_));
  } catch (...) {
    signals_.Stop();
    SDL_Quit();
    lateWakeups_.reset();
    running_ = false;
    throw;
  }
  SDL_StartTextInput();
  // A recording dropped on the window is opened in one step.
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
  SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
  picture_.RestartBlinking(SDL_GetTicks64());
  if (!options.startNotice.empty()) SayInTitle(options.startNotice);
}

SdlHost::~SdlHost() { ShutDown(); }

void SdlHost::ShutDown() {
  if (!running_) return;
  signals_.Stop();
  beeper_.ShutDown();
  chooser_.reset();  // its thread pushes to SDL's queue: gone before SDL is
  if (window_) SaveWindowSettings(settingsFile_, window_->Settings());
  window_.reset();
  dropLists_.reset();
  SDL_Quit();
  lateWakeups_.reset();
  running_ = false;
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: throw ProgramExit{0};
    case SDL_WINDOWEVENT_LEAVE: PointerMoved(std::nullopt); break;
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

void SdlHost::Say(const std::string& message) {
  message_ = message;
  messageUntil_ = SDL_GetTicks64() + kMessageMilliseconds;
  window_->SetNotice(message_);
}

void SdlHost::TakeScreenshot(const Display& display) {
  try {
    const std::filesystem::path written = WriteScreenshot(
        RenderScreen(display), PicturesFolder(PictureFolderSourcesFromEnvironment()), std::time(nullptr));
    Say("Screenshot saved as " + FolderForTitle(written.string(), HomeFolder()));
  } catch (const std::exception& failure) {
    Say(std::string("Screenshot not saved: ") + failure.what());
  }
}

void SdlHost::WriteFigure(FigureKey key) {
  if (!figureWriter_) {
    Say("Figure not saved: this window cannot make figures");
    return;
  }
  FigureAsk ask{graphPath_, 0, 0};
  if (key == FigureKey::kShownWindow) {
    ask.firstSample = windowFirst_;
    ask.lastSample = windowLast_;
  }
  try {
    const std::filesystem::path written = figureWriter_(ask, PicturesFolder(PictureFolderSourcesFromEnvironment()));
    Say("Figure saved as " + FolderForTitle(written.string(), HomeFolder()));
    OpenWithDesktopViewer(written);
  } catch (const std::exception& failure) {
    Say(std::string("Figure not saved: ") + failure.what());
  }
}

void SdlHost::Handle(const SDL_Event& event, const HostView& machine) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramExit{QuitOnSignals::Requested() ? SignalStatus() : 0};
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION:
      SDL_ShowCursor(SDL_ENABLE);
      pointerHideAt_ = SDL_GetTicks64() + kPointerStillMilliseconds;
      PointerMoved(std::pair<int, int>{event.motion.x, event.motion.y});
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      if (TookOverviewKey(k)) break;
      if (TookReadoutKey(k)) break;
      if (TookZoomKey(k)) break;
      // The figure keys while a graph is shown, which drops them.
      if (const FigureKey figureKey = FigureKeyFor(k.scancode, k.mod); graphShown_ && figureKey != FigureKey::kNone) {
        if (event.key.repeat == 0) WriteFigure(figureKey);
        picture_.Forget();
        break;
      }
      const HostKey hostKey = HostKeyFor(k.scancode, k.mod);
      if (hostKey != HostKey::kNone) {
        if (event.key.repeat != 0) break;
        switch (hostKey) {
          case HostKey::kFullScreen: window_->ToggleFullScreen(); break;
          case HostKey::kScaling: window_->ToggleScaling(); break;
          case HostKey::kScreenshot: TakeScreenshot(machine.display); break;
          case HostKey::kOpenFile: AskForFileChooser(); break;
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
    case SDL_SYSWMEVENT:
      if (std::optional<std::string> list = dropLists_->Taken(event)) DroppedList(*list);
      break;
    case SDL_DROPBEGIN:
      dropFirst_.reset();
      dropOthers_ = 0;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        dragFrom_.reset();
        if (PressedOnOverview(event.button.x, event.button.y, machine)) break;
        // Over the plot a press may begin a drag across it; the plot itself takes no click.
        dragFrom_.reset();
        if (const std::optional<PlottedSample> under = readout_.PointerReading()) dragFrom_ = under->sample;
        Clicked(event.button.x, event.button.y, machine);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && dragFrom_) {
        const int from = *dragFrom_;
        dragFrom_.reset();
        const std::optional<PlottedSample> under = readout_.PointerReading();
        // A press and release on (nearly) one sample is a click, not a stretch.
        if (under && std::abs(under->sample - from) >= 2) {
          if (const std::optional<ZoomView> view = zoom_.ZoomToStretch(from, under->sample)) ShowView(*view);
        }
      }
      break;
    case SDL_MOUSEWHEEL:
      // On the graph a notch moves the window as Right and Left do, with Shift a screen as PgDn
      // and PgUp: the keys a user would press, read by the program as such.
      // With Ctrl a notch zooms: up (away from the user) closer, as a map does.
      if (readout_.OnGraph() && (SDL_GetModState() & KMOD_CTRL) != 0) {
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0) ZoomBy(notches > 0 ? 1 : -1);
      } else if (readout_.OnGraph()) {
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        const bool screen = (SDL_GetModState() & KMOD_SHIFT) != 0;
        // Down (towards the user) goes on through the recording, as a page scrolls.
        const PcKey key =
            notches < 0 ? (screen ? PcKey::kPgDn : PcKey::kRight) : (screen ? PcKey::kPgUp : PcKey::kLeft);
        const std::optional<MachineKey> press = PcKeyPress(key, KeyModifiers{});
        for (int i = 0; press && i < std::abs(notches); ++i) machine.keyboard.Push(*press);
      }
      break;
    case SDL_DROPFILE: {
      // Only the first file of a drop opens; the others are counted, never looked at.
      const std::string path = event.drop.file != nullptr ? event.drop.file : "";
      SDL_free(event.drop.file);
      if (dropFirst_) {
        ++dropOthers_;
      } else {
        dropFirst_ = path;
      }
      break;
    }
    case SDL_DROPCOMPLETE:
      if (dropFirst_) Dropped(*dropFirst_, dropOthers_);
      dropFirst_.reset();
      dropOthers_ = 0;
      break;
    case SDL_TEXTINPUT:
      for (char code : CodesForText(event.text.text)) {
        machine.keyboard.Push(MachineKey::Character(static_cast<std::uint8_t>(code)));
        picture_.RestartBlinking(SDL_GetTicks64());
      }
      break;
    default:
      if (chooserEvent_ != 0 && event.type == chooserEvent_) FileChooserAnswered();
      break;
  }
}

void SdlHost::AskForFileChooser() {
  if (chooserEvent_ == 0) chooserEvent_ = SDL_RegisterEvents(1);
  if (chooserEvent_ == static_cast<std::uint32_t>(-1)) {
    chooserEvent_ = 0;
    SayInTitle("No file chooser can be asked for: drop a recording on the window, or start kovgraph with one");
    return;
  }
  if (!chooser_) chooser_ = std::make_unique<PortalFileChooser>(chooserEvent_);
  if (!chooser_->Ask(window_->ParentWindowName())) SayInTitle("The file chooser is open already");
}

void SdlHost::FileChooserAnswered() {
  if (!chooser_) return;
  const std::optional<ChooserAnswer> answer = chooser_->TakeAnswer();
  if (!answer) return;
  if (answer->path) {
    Dropped(*answer->path, 0);
  } else if (!answer->problem.empty()) {
    std::cerr << "kovgraph: " << answer->problem << "\n";
    SayInTitle(answer->problem);
  }
}

void SdlHost::SayInTitle(const std::string& message) {
  message_ = message;
  messageUntil_ = SDL_GetTicks64() + kMessageMilliseconds;
  // Full screen hides the title: the notice over the picture says it there too.
  window_->SetNotice(message_);
  picture_.Forget();
}

void SdlHost::DroppedList(const std::string& list) {
  char host[256] = "";
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const DroppedFiles dropped = ReadUriList(list, host);
  if (dropped.first.empty()) {
    const std::string why = dropped.firstRefusal.empty() ? std::string("the drop named no file") : dropped.firstRefusal;
    std::cerr << "kovgraph: not opened: " << why << "\n";
    SayInTitle("Not opened: " + why);
    return;
  }
  Dropped(dropped.first, dropped.others);
}

void SdlHost::Dropped(const std::string& path, std::size_t others) {
  dropNote_ = others == 0 ? std::string()
                          : std::to_string(others) + (others == 1 ? " more file was" : " more files were") +
                                " dropped; only the first opens";
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    // A folder opens on a fresh run's main menu there, as `kovgraph FOLDER` does; one without a
    // recording would only show the file-name dialog's refusals.
    if (HoldsRecordings(path)) {
      opener_.Ask(OneStepOpening{path, std::string(), Text(), false, std::nullopt});
    } else {
      const std::string refusal = std::filesystem::path(path).filename().string() + " holds no recording";
      std::cerr << "kovgraph: not opened: " << refusal << "\n";
      SayInTitle("Not opened: " + refusal);
    }
    return;
  }
  std::variant<OneStepOpening, std::string> plan = PlanOneStepOpening(path);
  if (auto* refusal = std::get_if<std::string>(&plan)) {
    // The run in progress goes on: a file that is no recording would only end on an error.
    std::cerr << "kovgraph: not opened: " << *refusal << "\n";
    SayInTitle("Not opened: " + *refusal);
    return;
  }
  if (whyNoGraph_) {
    if (std::optional<std::string> why = whyNoGraph_(path)) {
      const std::string refusal = std::filesystem::path(path).filename().string() + ": " + *why;
      std::cerr << "kovgraph: not opened: " << refusal << "\n";
      SayInTitle("Not opened: " + refusal);
      return;
    }
  }
  opener_.Ask(std::get<OneStepOpening>(std::move(plan)));
}

void SdlHost::BeginAskedOpening() {
  const std::optional<std::string> refusal = kov::BeginAskedOpening(opener_, [this] {
    // The new run's machine starts from nothing, and so does what the window showed of the old.
    picture_.Forget();
    graphShown_.reset();
    // What a zoom's graph shows again; nothing after any other opening.
    overviewAfterZoom_ = zoomAsked_ && overview_.Shown();
    cursorAfterZoom_ = zoomAsked_ ? readout_.CursorSample() : std::nullopt;
    overview_.GraphLeft();
    readout_.GraphLeft();
    // A zoom's views stay for Back; any other opening starts a history of its own.
    if (!zoomAsked_) {
      zoom_.GraphLeft();
      zoomGuided_ = false;
    }
    zoomAsked_ = false;
    UpdateOverlays();
    menu_.reset();
    keyPlaces_.clear();
    message_.clear();
    messageUntil_ = 0;
    if (!dropNote_.empty()) SayInTitle(dropNote_);
    dropNote_.clear();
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
    window_->SetNotice(missingFileCause_);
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
  const std::string own = opener_.HandedFileFor(dataFilePath) != nullptr
                              ? opener_.current()->fileName
                              : std::filesystem::path(FindOnDisk(Cp437ToUtf8(dataFilePath))).filename().string();
  graphShown_ = RecordingForTitle(Cp437ToUtf8(dataFilePath), own);
  graphPath_ = dataFilePath;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return;
  if (std::optional<std::string> problem = KeepLastFolder(LastFolderFile(), folder.string())) {
    std::cerr << "kovgraph: the folder last opened is not kept: " << *problem << "\n";
  }
}

void SdlHost::GraphLeft() {
  graphShown_.reset();
  keyPlaces_.clear();
  readout_.GraphLeft();
  zoom_.GraphLeft();
  overview_.GraphLeft();
  UpdateOverlays();
  windowFirst_ = windowLast_ = 0;
}

void SdlHost::GraphWindowShown(const GraphWindowNotice& notice) {
  // A pointer that happens to rest where a new graph appears reads nothing until it moves.
  if (!readout_.OnGraph()) pointerMovedOnGraph_ = false;
  readout_.WindowShown(notice);
  zoom_.WindowShown(notice);
  overview_.WindowShown(notice);
  KeepAcrossZoom(notice);
  windowFirst_ = notice.firstSample;
  windowLast_ = notice.lastSample;
  // A pointer moved over the graph may rest over the plot while the window moves under it.
  ReadPointerAgain();
}

void SdlHost::ReadPointerAgain() {
  int x = 0, y = 0;
  if (pointerMovedOnGraph_ && SDL_GetMouseFocus() != nullptr) {
    SDL_GetMouseState(&x, &y);
    PointerMoved(std::pair<int, int>{x, y});
  } else {
    UpdateOverlays();
  }
}

void SdlHost::PointerMoved(std::optional<std::pair<int, int>> at) {
  if (!readout_.OnGraph()) return;
  if (at) pointerMovedOnGraph_ = true;
  std::optional<std::pair<int, int>> point;
  if (at) point = window_->PicturePoint(at->first, at->second);
  // Over the overview the pointer reads nothing of the graph beneath it.
  if (point && overview_.OnBand(point->first, point->second)) point.reset();
  if (point) {
    readout_.PointerAt(point->first, point->second);
  } else {
    readout_.PointerAt(std::nullopt);
  }
  UpdateOverlays();
}

void SdlHost::Clicked(int x, int y, const HostView& machine) {
  const std::optional<std::pair<int, int>> point = window_->PicturePoint(x, y);
  if (!point) return;
  // The cell under the pointer on the console's grid: 9 by 16 pixels on the text screen, 8
  // wide and a row's height on the graphics screen.
  const Display& display = machine.display;
  const bool graphics = display.mode == kGraphicsMode;
  const int row = point->second / display.CellHeight() + 1;
  const int column = point->first / (graphics ? 8 : 9) + 1;
  for (const MachineKey& key : KeysForClick(menu_, keyPlaces_, row, column)) machine.keyboard.Push(key);
  picture_.RestartBlinking(SDL_GetTicks64());
}

bool SdlHost::TookReadoutKey(const SDL_Keysym& key) {
  if (!readout_.OnGraph()) return false;
  switch (ReadoutKeyFor(key.scancode, key.mod)) {
    case ReadoutKey::kNone: return false;
    case ReadoutKey::kToggleCursor: readout_.ToggleCursor(); break;
    case ReadoutKey::kSampleBack: readout_.MoveCursor(-1); break;
    case ReadoutKey::kSampleOn: readout_.MoveCursor(1); break;
    case ReadoutKey::kDivisionBack: readout_.MoveCursorDivisions(-1); break;
    case ReadoutKey::kDivisionOn: readout_.MoveCursorDivisions(1); break;
  }
  UpdateOverlays();
  return true;
}

bool SdlHost::TookZoomKey(const SDL_Keysym& key) {
  const ZoomKey zoomKey = ZoomKeyFor(key.scancode, key.mod);
  // One pressed (or repeating) while a zoom's set-up is still being guided is dropped: given to
  // the program it would take the set-up over from the guide.
  if (zoomKey != ZoomKey::kNone && zoomAsked_) return true;
  if (zoomKey != ZoomKey::kNone && opener_.guide().Guiding() && zoomGuided_) return true;
  if (!readout_.OnGraph()) return false;
  switch (zoomKey) {
    case ZoomKey::kNone: return false;
    case ZoomKey::kIn: ZoomBy(1); break;
    case ZoomKey::kOut: ZoomBy(-1); break;
    case ZoomKey::kBack: ZoomBy(0); break;
    case ZoomKey::kFine: FineScale(); break;
  }
  return true;
}

bool SdlHost::TookOverviewKey(const SDL_Keysym& key) {
  const OverviewKey overviewKey = OverviewKeyFor(key.scancode, key.mod, overview_.Shown());
  if (overviewKey == OverviewKey::kNone) return false;
  if (overviewKey == OverviewKey::kHide) {
    overview_.Hide();
  } else if (zoomAsked_ || (opener_.guide().Guiding() && zoomGuided_)) {
    // Dropped while a zoom's set-up is guided, as the zoom keys are: given to the program it
    // would take the set-up over from the guide.
    return true;
  } else if (readout_.OnGraph()) {
    const bool wasShown = overview_.Shown();
    overview_.Toggle();
    if (!wasShown && !overview_.Shown()) SayInTitle("No overview: the recording shown has no samples");
  } else {
    return false;
  }
  // The pointer may rest where the band was, or now is.
  ReadPointerAgain();
  return true;
}

bool SdlHost::PressedOnOverview(int x, int y, const HostView& machine) {
  const std::optional<std::pair<int, int>> point = window_->PicturePoint(x, y);
  if (!point || !overview_.OnBand(point->first, point->second)) return false;
  // The moves are worked out from the window shown: while keys still wait for the graph (a
  // second press of a double click), that is not where they start from.
  if (machine.keyboard.HasKey()) return true;
  if (const std::optional<OverviewMove> move = overview_.MoveForPress(point->first, point->second)) {
    for (const MachineKey& key : move->keys) machine.keyboard.Push(key);
  }
  return true;
}

void SdlHost::KeepAcrossZoom(const GraphWindowNotice& notice) {
  // The zoom's moves are still being made while its guide has keys of its own: each window then
  // is one on the way, and the last is the zoom's. The first window after them is the user's.
  if (!(opener_.guide().Guiding() && zoomGuided_)) {
    overviewAfterZoom_ = false;
    cursorAfterZoom_.reset();
    return;
  }
  if (overviewAfterZoom_) overview_.Show();
  if (cursorAfterZoom_ && !notice.samples.empty()) readout_.ShowCursorAt(*cursorAfterZoom_);
}

void SdlHost::FineScale() {
  std::optional<double> volts;
  if (const std::optional<PlottedSample> reading = readout_.Reading()) volts = reading->volts;
  if (const std::optional<ZoomView> view = zoom_.Fine(volts)) {
    ShowView(*view);
  } else {
    SayInTitle("The fine scale is set around a value: point at a sample, or show the cursor with F2");
  }
}

void SdlHost::ZoomBy(int steps) {
  const std::optional<int> held = readout_.CursorSample();
  const std::optional<ZoomView> view = steps == 0 ? zoom_.Back() : zoom_.Zoom(steps, held);
  if (!view) {
    Beep();
    return;
  }
  ShowView(*view);
}

void SdlHost::ShowView(const ZoomView& view) {
  // The recording opened in one step stays the file meant; one the user opened is typed again
  // here, where the program opened it.
  OneStepOpening opening{".", std::string(), view.typedName, false, std::nullopt};
  if (opener_.HandedFileFor(graphPath_) != nullptr) {
    opening = *opener_.current();
    opening.folder = ".";
  }
  opener_.Ask(std::move(opening), zoom_.KeysFor(view));
  zoomAsked_ = true;
  zoomGuided_ = true;
}

void SdlHost::UpdateOverlays() {
  std::optional<ReadoutOverlay> readout = readout_.Overlay();
  std::optional<OverviewOverlay> overview = overview_.Overlay();
  if (readout == readoutShown_ && overview == overviewShown_) return;
  readoutShown_ = std::move(readout);
  overviewShown_ = std::move(overview);
  window_->SetReadout(readoutShown_);
  window_->SetOverview(overviewShown_);
  picture_.Forget();  // drawn with the next picture, though the machine's display is unchanged
}

void SdlHost::MissingFileShown(const MissingFileNotice& notice) {
  opener_.MissingFileShown();
  // The box keeps its words; why the file could not be read is said beside it, in the title and
  // over the picture (full screen hides the title), until the box's pause ends.
  const std::string cause = notice.cause.empty() ? notice.errorMessage : notice.cause;
  missingFileCause_ = Cp437ToUtf8(notice.dataFilePath) + " not shown: " + cause;
  window_->SetNotice(missingFileCause_);
  picture_.Forget();
}

Text SdlHost::FileSystemName(const Text& name) const { return Cp437ToUtf8(name); }

void SdlHost::UpdateTitle() {
  std::string title;
  if (!message_.empty()) {
    title = message_ + " - kovgraph";
  } else if (!missingFileCause_.empty()) {
    title = missingFileCause_ + " - kovgraph";
  } else {
    title = WindowTitle(folder_, graphShown_.value_or(""));
    // The key cursor's reading is in the title too, where a screen reader finds it.
    if (std::optional<std::string> reading = readout_.CursorLine()) title = *reading + " - " + title;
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
  // The missing-file box is the one screen that pauses: its cause goes with the pause.
  struct CauseEnds {
    SdlHost& host;
    ~CauseEnds() {
      if (host.missingFileCause_.empty()) return;
      host.missingFileCause_.clear();
      if (host.window_) host.window_->SetNotice(host.message_);
      host.picture_.Forget();
    }
  } causeEnds{*this};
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
