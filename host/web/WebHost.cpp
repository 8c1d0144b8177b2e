#include "host/web/WebHost.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <variant>

#include "host/AreaShrink.h"
#include "host/ChangedArea.h"
#include "host/Cp437.h"
#include "host/ScreenImage.h"
#include "host/ScreenText.h"
#include "host/ScreenshotName.h"
#include "host/web/PageBridge.h"
#include "host/web/PageNames.h"
#include "host/web/PageZoomKeys.h"
#include "host/web/RgbaImage.h"
#include "host/web/WebKeys.h"
#include "screen/RuntimeError.h"
#include "screen/ShortNames.h"
#include "screen/StopExceptions.h"

namespace kov {

namespace {

WebHost* current = nullptr;
// The picture the page showed last once the program has ended: the page may still draw it afresh
// at a new size (the end's banner itself changes the stage's).
IndexedImage shownAtTheEnd;

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* host) {
  const BrowserKeyPress press{event->key,          event->code,        event->shiftKey != 0,
                              event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0};
  auto* webHost = static_cast<WebHost*>(host);
  if (webHost->TookReadoutKey(press) || webHost->TookZoomKey(press) || webHost->TookOverviewKey(press)) return EM_TRUE;
  return webHost->OnKeyPress(KeyForBrowserKeyPress(press)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebHost::WebHost(const char* screenSelector, OneStepPlan oneStepPlan, ZoomPlan zoomPlan, OverviewMovePlan overviewPlan)
    : screenSelector_(screenSelector),
      opener_(std::move(oneStepPlan)),
      zoom_(std::move(zoomPlan)),
      overview_(std::move(overviewPlan)) {
  current = this;
  picture_.RestartBlinking(NowMilliseconds());
  emscripten_set_keydown_callback(screenSelector_.c_str(), this, EM_TRUE, OnKeyDown);
  PageOfferCalls();
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(screenSelector_.c_str(), nullptr, EM_TRUE, nullptr);
  if (current == this) {
    current = nullptr;
    shownAtTheEnd = std::move(shown_);
  }
}

WebHost* WebHost::Current() { return current; }

const IndexedImage& WebHost::PictureOnPage() { return current != nullptr ? current->shown_ : shownAtTheEnd; }

bool WebHost::OnKeyPress(const PageKey& key) {
  switch (key.action) {
    case PageKeyAction::kIgnore: return false;
    case PageKeyAction::kToggleFullScreen: PageToggleFullScreen(); return true;
    case PageKeyAction::kFocusToolbar: PageFocusToolbar(); return true;
    case PageKeyAction::kMachineKeys:
      typed_.push_back(key.key);
      picture_.RestartBlinking(NowMilliseconds());
      PageWake();
      return true;
  }
  return false;
}

void WebHost::RequestShot() {
  ++shotsRequested_;
  PageWake();
}

std::optional<std::string> WebHost::RequestOpening(const std::string& path) {
  std::variant<OneStepOpening, std::string> plan = PlanOneStepOpening(path);
  if (auto* refusal = std::get_if<std::string>(&plan)) return *refusal;
  OneStepOpening& opening = std::get<OneStepOpening>(plan);
  // Typed as the page's list shows it, which may not be the name a fresh folder would give it.
  if (std::optional<TypedName> listed = folderNames_.NameOf(opening.folder, opening.fileName)) {
    opening.typed = listed->typed;
    opening.isShort = listed->isShort;
    opening.meant = HandedFile::Open(listed->typed + kRecordingSuffix, path.c_str());
  }
  opener_.Ask(std::move(opening));
  zoomAsked_ = false;
  PageWake();
  return std::nullopt;
}

bool WebHost::ZoomUnderWay() { return zoomAsked_ || (zoomGuided_ && opener_.guide().Guiding()); }

bool WebHost::ZoomSettingUp() { return zoomGuided_ && opener_.guide().KeysLeft(); }

bool WebHost::TookZoomKey(const BrowserKeyPress& press) {
  const ZoomKey key = ZoomKeyForPress(press);
  if (key == ZoomKey::kNone) return false;
  // Pressed (or repeating) while a zoom's set-up is still being guided: dropped, since given to
  // the program it would take the set-up over from the guide.
  if (ZoomUnderWay()) return true;
  if (!reading_.OnGraph()) return false;
  switch (key) {
    case ZoomKey::kIn: ZoomBy(1); break;
    case ZoomKey::kOut: ZoomBy(-1); break;
    case ZoomKey::kBack: ZoomBy(0); break;
    case ZoomKey::kFine: FineScale(); break;
    case ZoomKey::kNone: break;
  }
  return true;
}

void WebHost::Zoom(int steps) {
  if (steps == 0 || ZoomUnderWay() || !reading_.OnGraph()) return;
  ZoomBy(steps > 0 ? 1 : -1);
}

bool WebHost::ZoomToStretch(int x0, int y0, int x1, int y1) {
  if (ZoomUnderWay() || !reading_.OnGraph()) return false;
  const std::optional<PlottedSample> from = reading_.SampleAt(x0, y0);
  const std::optional<PlottedSample> to = reading_.SampleAt(x1, y1);
  // A press and release on (nearly) one sample is a click, not a stretch.
  if (!from || !to || std::abs(to->sample - from->sample) < 2) return false;
  const std::optional<ZoomView> view = zoom_.ZoomToStretch(from->sample, to->sample);
  if (!view) return false;
  ShowView(*view);
  return true;
}

bool WebHost::TookOverviewKey(const BrowserKeyPress& press) {
  if (press.shift || press.ctrl || press.alt || press.meta) return false;
  // While a zoom is set up the overview waits to be shown over its view: Esc hides it then too,
  // and never reaches the set-up's screens.
  if (press.key == "Escape" && (overview_.Shown() || overviewAgain_)) {
    overview_.Hide();
    overviewAgain_ = false;
    SendOverview();
    return true;
  }
  if (press.key != "F3") return false;
  if (ZoomUnderWay()) return true;
  if (!reading_.OnGraph()) return false;
  ToggleOverview();
  return true;
}

void WebHost::ToggleOverview() {
  if (!reading_.OnGraph() || ZoomUnderWay()) return;
  overview_.Toggle();
  SendOverview();
}

bool WebHost::OverviewClick(int x, int y) {
  if (!overview_.OnBand(x, y)) return false;
  if (ZoomUnderWay()) return true;
  if (const std::optional<OverviewMove> move = overview_.MoveForPress(x, y)) {
    typed_.insert(typed_.end(), move->keys.begin(), move->keys.end());
    PageWake();
  }
  return true;
}

void WebHost::SendOverview() {
  const std::string json = OverviewJson(overview_);
  if (json == "null" && !overviewSent_) return;
  overviewSent_ = json != "null";
  PageOverview(json.c_str());
}

void WebHost::ZoomBy(int steps) {
  const std::optional<ZoomView> view = steps == 0 ? zoom_.Back() : zoom_.Zoom(steps, reading_.CursorSample());
  if (!view) {
    PageBeep();
    return;
  }
  ShowView(*view);
}

void WebHost::FineScale() {
  std::optional<double> volts;
  if (const std::optional<PlottedSample> reading = reading_.Reading()) volts = reading->volts;
  if (const std::optional<ZoomView> view = zoom_.Fine(volts)) {
    ShowView(*view);
  } else {
    PageSay("The fine scale is set around a value: point at a sample, or show the cursor with F2.");
  }
}

void WebHost::ShowView(const ZoomView& view) {
  // The recording opened in one step stays the file meant; one the user opened is typed again
  // here, where the program opened it (the page's folder answers by the names its list shows).
  OneStepOpening opening{".", std::string(), view.typedName, false, std::nullopt};
  if (shownPath_ && opener_.HandedFileFor(*shownPath_) != nullptr) {
    opening = *opener_.current();
    opening.folder = ".";
  }
  opener_.Ask(std::move(opening), zoom_.KeysFor(view));
  zoomAsked_ = true;
  zoomGuided_ = true;
  PageWake();
}

void WebHost::PointerAt(int x, int y) {
  if (x < 0) {
    reading_.PointerAt(std::nullopt, 0);
  } else {
    reading_.PointerAt(x, y);
  }
}

void WebHost::Click(int x, int y) {
  clicks_.emplace_back(x, y);
  PageWake();
}

void WebHost::Wheel(int notches, bool screen) {
  const KeyGroup keys = reading_.WheelKeys(notches, screen);
  if (keys.empty()) return;
  typed_.insert(typed_.end(), keys.begin(), keys.end());
  PageWake();
}

void WebHost::BeginAskedOpening() {
  // An opening whose folder cannot be entered leaves the run in progress as it is.
  kov::BeginAskedOpening(opener_, [this] {
    // The new run's machine starts from nothing, and so does what the page knows of the old; the
    // picture on the page stays what it is, so only what the new run changes is sent.
    typed_.clear();
    clicks_.clear();
    // A zoom's views stay for Back, and the overview stays over them; any other opening starts
    // a history of its own.
    if (!zoomAsked_) {
      zoom_.GraphLeft();
      zoomGuided_ = false;
    }
    overviewAgain_ = zoomAsked_ && overview_.Shown();
    cursorAfterZoom_ = zoomAsked_ ? reading_.CursorSample() : std::nullopt;
    overview_.GraphLeft();
    if (!overviewAgain_) SendOverview();
    zoomAsked_ = false;
    windowHeld_.reset();
    reading_.GraphLeft();
    reading_.MenuLeft();
    picture_.Forget();
    picture_.RestartBlinking(NowMilliseconds());
    mirroredGeneration_.reset();
    graphShown_.clear();
    shownPath_.reset();
    EndMissingFileCause();
  });
}

void WebHost::Settle(const HostView& machine) {
  for (const MachineKey& key : typed_) machine.keyboard.Push(key);
  typed_.clear();
  // A click acts on the screen the program showed when it was made: the keys typed before it
  // are read first only once the program has shown their screen, so one click at a time.
  if (!clicks_.empty() && !machine.keyboard.HasKey()) {
    const auto [x, y] = clicks_.front();
    clicks_.erase(clicks_.begin());
    for (const MachineKey& key : reading_.ClickKeys(machine.display, x, y)) machine.keyboard.Push(key);
    picture_.RestartBlinking(NowMilliseconds());
  }
  if (shotsRequested_ > 0 && !machine.keyboard.HasKey()) {
    // The same picture as kovgraph-replay's shot: no cursor, blinking characters shown.
    const IndexedImage image = RenderScreen(machine.display);
    const std::vector<std::uint8_t> rgba = ToRgba(image);
    for (; shotsRequested_ > 0; --shotsRequested_) PageSaveShot(rgba.data(), image.width, image.height);
  }
}

std::uint64_t WebHost::NowMilliseconds() { return static_cast<std::uint64_t>(PageNow()); }

void WebHost::ShowIfChanged(const Display& display) {
  MirrorIfChanged(display);
  const std::optional<RenderOptions> options = picture_.NextPicture(display, NowMilliseconds());
  if (!options) return;
  IndexedImage image = RenderScreen(display, *options);
  const PixelRect area = ChangedArea(shown_, image);
  // Kept before the page is told: it asks for its pixels (kovgraph_shrunk) while it draws.
  shown_ = std::move(image);
  if (!area.Empty()) PageShow(area.x, area.y, area.width, area.height, shown_.width, shown_.height);
}

void WebHost::MirrorIfChanged(const Display& display) {
  if (mirroredGeneration_ == display.generation) return;
  mirroredGeneration_ = display.generation;
  std::string texts;
  for (const std::string& text : ScreenTexts(display)) texts += text + "\n";
  std::vector<std::uint8_t> attributes;
  if (display.mode == kTextMode) {
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= Display::kColumns; ++column)
        attributes.push_back(display.At(row, column).attribute);
    }
  }
  PageScreenText(display.mode, texts.c_str(), attributes.empty() ? nullptr : attributes.data(),
                 display.mode == kTextMode && display.cursor.visible, graphShown_.c_str());
}

void WebHost::GraphShown(const Text& dataFilePath) {
  opener_.GraphShown();
  graphShown_ = Cp437ToUtf8(dataFilePath);
  shownPath_ = dataFilePath;
  mirroredGeneration_.reset();
}

const HandedFile* WebHost::HandedFileFor(const Text& path) const {
  if (const HandedFile* listed = folderNames_.HandedFileFor(path)) return listed;
  return opener_.HandedFileFor(path);
}

Text WebHost::FileSystemName(const Text& name) const { return Cp437ToUtf8(name); }

void WebHost::MissingFileShown(const MissingFileNotice& notice) {
  opener_.MissingFileShown();
  const std::string cause = notice.cause.empty() ? notice.errorMessage : notice.cause;
  PageMissingFile(Cp437ToUtf8(notice.dataFilePath).c_str(), cause.c_str());
  missingFileShown_ = true;
}

void WebHost::GraphWindowShown(const GraphWindowNotice& notice) {
  zoom_.WindowShown(notice);
  // The windows a zoom's moves pass on the way are not told (each would fill the page's table
  // of samples and be heard); the last is, with the picture of the view.
  overview_.WindowShown(notice);
  // Until the zoom's guide has seen its last group through, each window is one on the way.
  if (zoomGuided_ && opener_.guide().Guiding()) {
    windowHeld_ = notice;
    return;
  }
  windowHeld_.reset();
  TellWindow(notice);
}

void WebHost::TellWindow(const GraphWindowNotice& notice) {
  reading_.WindowShown(notice);
  if (cursorAfterZoom_) {
    if (!notice.samples.empty()) reading_.ShowCursorAt(*cursorAfterZoom_);
    cursorAfterZoom_.reset();
  }
  if (overviewAgain_) {
    overviewAgain_ = false;
    overview_.Show();
  }
  if (overview_.Shown() || overviewSent_) SendOverview();
}

void WebHost::GraphLeft() {
  windowHeld_.reset();
  reading_.GraphLeft();
  zoom_.GraphLeft();
  overview_.GraphLeft();
  overviewAgain_ = false;
  cursorAfterZoom_.reset();
  SendOverview();
  shownPath_.reset();
  graphShown_.clear();
  mirroredGeneration_.reset();
}

void WebHost::WaitForEventsUntil(const HostView& machine, std::uint64_t until) {
  const std::uint64_t now = NowMilliseconds();
  if (until > now) {
    PageSleep(LiveWaitMilliseconds(now, until, picture_.UntilBlinkChanges(machine.display, now)));
  }
  BeginAskedOpening();
  Settle(machine);
  // A zoom shows its view alone, not the screens of its set-up: quicker, and nothing flickers.
  if (machine.keyboard.HasKey() || ZoomSettingUp()) return;
  if (windowHeld_) {
    TellWindow(*windowHeld_);
    windowHeld_.reset();
  }
  ShowIfChanged(machine.display);
}

void WebHost::WaitForKey(const HostView& machine) { LiveWaitForKey(*this, machine, &opener_); }

void WebHost::Pause(const HostView& machine, int seconds) {
  LivePause(*this, machine, seconds, &opener_);
  // The missing-file box pauses once; after its pause it is gone, and so is its cause.
  EndMissingFileCause();
}

void WebHost::EndMissingFileCause() {
  if (!missingFileShown_) return;
  missingFileShown_ = false;
  PageMissingFile("", "");
}

void WebHost::Beep() {
  opener_.Beeped();
  PageBeep();
}

void WebHost::HandOver(const std::string& /*path*/) {
  // A page cannot start a program; the folder holds only recordings, so this is not reached.
  Raise(75, "RunProgram");
}

}  // namespace kov

// The page's requests, called from its toolbar while the program sleeps. A text returned stays
// valid until the next call of the same function.
extern "C" {
EMSCRIPTEN_KEEPALIVE void kovgraph_request_shot() {
  if (kov::WebHost* host = kov::WebHost::Current()) host->RequestShot();
}

// The page's canvas, `width` by `height`, shows the picture shrunk by area: its pixels of columns
// [left, right) and rows [top, bottom), four bytes each (RGBA), row by row, valid until the next
// call. Null when that rectangle is empty or not wholly on the canvas, or nothing is shown yet.
// It never waits, so the page may ask while the program sleeps, and while it shows a picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kovgraph_shrunk(int left, int top, int right, int bottom, int width,
                                                         int height) {
  static std::vector<std::uint8_t> rgba;
  if (left < 0 || top < 0 || right > width || bottom > height || right <= left || bottom <= top) return nullptr;
  const kov::PixelRect asked{left, top, right - left, bottom - top};
  if (kov::ShrinkPartByArea(kov::WebHost::PictureOnPage(), width, height, asked, rgba) != asked) return nullptr;
  return rgba.data();
}

// The pointer or a finger at pixel (x, y) of the picture; x < 0 when it has left the picture.
EMSCRIPTEN_KEEPALIVE void kovgraph_pointer(int x, int y) {
  if (kov::WebHost* host = kov::WebHost::Current()) host->PointerAt(x, y);
}

// A click or a tap at pixel (x, y) of the picture: the keys a user would press there.
EMSCRIPTEN_KEEPALIVE void kovgraph_click(int x, int y) {
  if (kov::WebHost* host = kov::WebHost::Current()) host->Click(x, y);
}

// The wheel or a swipe on the graph: `notches` on through the recording (negative: back), a
// screen at a time where `screen` is not 0.
EMSCRIPTEN_KEEPALIVE void kovgraph_wheel(int notches, int screen) {
  if (kov::WebHost* host = kov::WebHost::Current()) host->Wheel(notches, screen != 0);
}

// Ctrl+wheel or a pinch over the graph: one count on the samples menu (positive: closer).
EMSCRIPTEN_KEEPALIVE void kovgraph_zoom(int steps) {
  if (kov::WebHost* host = kov::WebHost::Current()) host->Zoom(steps);
}

// A drag across the plot from pixel (x0, y0) to (x1, y1) of the picture: 1 when it zooms to the
// count that best holds that stretch, 0 when it is no stretch (then it is a click).
EMSCRIPTEN_KEEPALIVE int kovgraph_zoom_stretch(int x0, int y0, int x1, int y1) {
  kov::WebHost* host = kov::WebHost::Current();
  return host != nullptr && host->ZoomToStretch(x0, y0, x1, y1) ? 1 : 0;
}

// The toolbar's Overview button: shows or hides the whole recording over the graph.
EMSCRIPTEN_KEEPALIVE void kovgraph_toggle_overview() {
  if (kov::WebHost* host = kov::WebHost::Current()) host->ToggleOverview();
}

// A click or a tap at pixel (x, y) of the picture: 1 when it was on the overview, which moves
// the graph there; 0 when it is a click on the picture as ever.
EMSCRIPTEN_KEEPALIVE int kovgraph_overview_click(int x, int y) {
  kov::WebHost* host = kov::WebHost::Current();
  return host != nullptr && host->OverviewClick(x, y) ? 1 : 0;
}

// A key from the page's own key bar or from the system keyboard of a touch screen, named as a
// KeyboardEvent names it; `modifiers` holds 1 for Shift, 2 for Ctrl, 4 for Alt. The same mapping
// as a key typed on the screen.
EMSCRIPTEN_KEEPALIVE void kovgraph_press_key(const char* key, const char* code, int modifiers) {
  kov::WebHost* host = kov::WebHost::Current();
  if (host == nullptr || key == nullptr || code == nullptr) return;
  const kov::BrowserKeyPress press{key, code, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, false};
  if (host->TookZoomKey(press) || host->TookOverviewKey(press)) return;
  host->OnKeyPress(kov::KeyForBrowserKeyPress(press));
}

// Opens the recording at `path` (UTF-8, in the page's file system) in one step: "" when the
// opening has begun, else why not, as a sentence to show.
EMSCRIPTEN_KEEPALIVE const char* kovgraph_open_recording(const char* path) {
  static std::string answer;
  kov::WebHost* host = kov::WebHost::Current();
  if (host == nullptr) {
    answer = "the program has ended";
  } else {
    answer = host->RequestOpening(path != nullptr ? path : "").value_or("");
  }
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int kovgraph_is_recording_name(const char* name) {
  return name != nullptr && kov::IsRecordingName(name) ? 1 : 0;
}

// The name of the `nth` screenshot taken in this second, as the window names its own.
EMSCRIPTEN_KEEPALIVE const char* kovgraph_screenshot_name(int nth) {
  static std::string answer;
  answer = kov::ScreenshotName(std::time(nullptr), nth);
  return answer.c_str();
}

// The names the file-name dialog is given for the file names of one folder (UTF-8, one a line):
// one a line in the same order, an empty line for a name that is no recording.
EMSCRIPTEN_KEEPALIVE const char* kovgraph_typed_names(const char* namesOnLines) {
  static std::string answer;
  answer = kov::TypedNamesOfLines(namesOnLines != nullptr ? namesOnLines : "");
  return answer.c_str();
}

// The names the recordings of the page's `folder` are typed by from now on, for its file names
// (UTF-8, one a line) and the names given to them before (one a line in the same order, an empty
// line for none): one a line in the same order, an empty line for a name that is no recording.
EMSCRIPTEN_KEEPALIVE const char* kovgraph_name_folder(const char* folder, const char* namesOnLines,
                                                      const char* givenOnLines) {
  static std::string answer;
  std::vector<kov::TypedName> names;
  answer = kov::KeptTypedNamesOfLines(namesOnLines != nullptr ? namesOnLines : "",
                                      givenOnLines != nullptr ? givenOnLines : "", names);
  if (kov::WebHost* host = kov::WebHost::Current()) host->GiveFolderNames(folder != nullptr ? folder : "", names);
  return answer.c_str();
}

// The file name (of one folder's, UTF-8, one a line) that `typed` opens in the file-name dialog;
// "" for none.
EMSCRIPTEN_KEEPALIVE const char* kovgraph_opened_by(const char* typed, const char* namesOnLines) {
  static std::string answer;
  answer = kov::OpenedByTypedName(typed != nullptr ? typed : "", namesOnLines != nullptr ? namesOnLines : "");
  return answer.c_str();
}
}
