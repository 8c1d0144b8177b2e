#pragma once
// The host of the browser page: the machine drawn on the page's canvas, keys from the page, the
// bell through the page's audio. Every wait suspends the program (Asyncify) until a key, a
// request from the page or the next blink of the cursor; an idle page runs nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/GraphOverview.h"
#include "host/GraphZoom.h"
#include "host/LivePicture.h"
#include "host/LiveWaits.h"
#include "host/OneStepOpening.h"
#include "host/ScreenImage.h"
#include "host/web/PageFolderNames.h"
#include "host/web/PageOverview.h"
#include "host/web/PageReading.h"
#include "screen/HostPort.h"

namespace kov {

struct Display;
struct PageKey;
struct BrowserKeyPress;

class WebHost : public HostPort, private LiveEventSource {
 public:
  // Listens to the keys of the page element `screenSelector` (a CSS selector).
  // `oneStepPlan`: the set-up's keys of the recordings the page opens, `zoomPlan` the zoom's
  // counts and keys, `overviewPlan` the moves a click on the overview makes: the program's plans.
  WebHost(const char* screenSelector, OneStepPlan oneStepPlan, ZoomPlan zoomPlan, OverviewMovePlan overviewPlan);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;
  // Ends the guide of a one-step opening; the page's title and its mirror name the recording
  // while its graph is shown.
  void GraphShown(const Text& dataFilePath) override;
  void MissingFileShown(const MissingFileNotice& notice) override;
  void GraphLeft() override;
  // The page's folder answers by the names its list shows; the recording a one-step opening meant
  // answers elsewhere.
  const HandedFile* HandedFileFor(const Text& path) const override;
  void GraphWindowShown(const GraphWindowNotice& notice) override;
  void GraphRecordingShown(const RecordingNotice& notice) override { overview_.RecordingShown(notice); }
  void MenuShown(const MenuNotice& notice) override { reading_.MenuShown(notice); }
  void MenuLeft() override { reading_.MenuLeft(); }
  void KeyPlacesShown(const std::vector<KeyPlace>& places) override { reading_.KeyPlacesShown(places); }
  Text FileSystemName(const Text& name) const override;

  // From the page, while the program sleeps: a key press (true when it meant something to the
  // machine, so the browser must not act on it too), and a screenshot.
  bool OnKeyPress(const PageKey& key);
  // A key the page's readout takes before the program: true when it was one.
  bool TookReadoutKey(const BrowserKeyPress& press) { return reading_.TookReadoutKey(press); }
  // A zoom key on the graph, taken before the program (which does not read it there): true when
  // it was one.
  bool TookZoomKey(const BrowserKeyPress& press);
  // From the page's pointer and touch: `steps` counts on (positive: closer; Ctrl+wheel, a pinch),
  // and the stretch dragged across the plot from pixel (x0, y0) to (x1, y1) of the picture,
  // which zooms only where both ends are over the plot and hold different samples (true then).
  void Zoom(int steps);
  bool ZoomToStretch(int x0, int y0, int x1, int y1);
  // F3 on the graph shows or hides the overview, as its button does; Esc hides it. True when
  // the key was one of these, taken before the program.
  bool TookOverviewKey(const BrowserKeyPress& press);
  void ToggleOverview();
  // A click or a tap at pixel (x, y) of the picture: over the overview's band, the keys that
  // move the graph there (true); anywhere else none of the overview's.
  bool OverviewClick(int x, int y);
  // The pointer at pixel (x, y) of the picture, x < 0 once it is gone; a click there; the wheel.
  void PointerAt(int x, int y);
  void Click(int x, int y);
  void Wheel(int notches, bool screen);
  void RequestShot();
  // From the page: the recording at `path` (in the page's file system) opened in one step, the
  // run in progress replaced at once; why not, when it cannot be.
  std::optional<std::string> RequestOpening(const std::string& path);

  // From the page: the names the recordings of its folder are typed by from now on.
  void GiveFolderNames(std::string folder, std::vector<TypedName> names) {
    folderNames_.Give(std::move(folder), std::move(names));
  }

  // The recording whose graph is shown, as the program opened it.
  const std::optional<Text>& ShownRecording() const { return shownPath_; }

  // The host the page's requests go to; nothing before one is made.
  static WebHost* Current();
  // The picture the page shows, as the current host last showed it; after the program has
  // ended, the last it showed.
  static const IndexedImage& PictureOnPage();

 private:
  std::uint64_t NowMilliseconds() override;
  void WaitForEventsUntil(const HostView& machine, std::uint64_t until) override;
  // Hands the typed keys to the machine; without one, carries out a requested shot, so that
  // the shot shows the screen once every key before it has been read.
  void Settle(const HostView& machine);
  void ShowIfChanged(const Display& display);
  // Gives the page the screen's text whenever the display has changed.
  void MirrorIfChanged(const Display& display);
  // Begins an opening the page asked for: throws ProgramStartedAfresh.
  void BeginAskedOpening();
  void EndMissingFileCause();
  // Zooms `steps` counts on (positive: closer), or goes Back (0); the bell where there is no view.
  void ZoomBy(int steps);
  void FineScale();
  // The window drawn is told to the page, with the overview over it.
  void TellWindow(const GraphWindowNotice& notice);
  void SendOverview();
  // Sets the recording shown up afresh as `view`, as a one-step opening sets one up.
  void ShowView(const ZoomView& view);
  // A zoom's set-up still under way: a zoom now would take it over from the guide.
  bool ZoomUnderWay();
  // A zoom's guide has keys left to press: the screens it passes are not the page's to show.
  bool ZoomSettingUp();

  std::string screenSelector_;
  std::vector<MachineKey> typed_;
  int shotsRequested_ = 0;  // each press of the button is one shot, however quick
  LivePicture picture_;
  IndexedImage shown_;  // the picture on the page, to send only what changes
  std::optional<std::uint64_t> mirroredGeneration_;
  std::string graphShown_;  // the recording whose graph is on the screen, in UTF-8
  OneStepOpener opener_;
  PageFolderNames folderNames_;
  PageReading reading_;
  std::optional<Text> shownPath_;
  GraphZoom zoom_;
  bool zoomAsked_ = false;                       // the opening asked for is a zoom: its history stays
  bool zoomGuided_ = false;                      // the opening under way is a zoom's
  std::optional<GraphWindowNotice> windowHeld_;  // the last window a zoom's set-up drew on its way
  GraphOverview overview_;
  bool overviewSent_ = false;                // the page draws it
  bool overviewAgain_ = false;               // shown before a zoom: shown again over its view
  std::optional<int> cursorAfterZoom_;       // the cursor's sample before a zoom: shown on it again
  bool missingFileShown_ = false;            // its cause is on the page
  std::vector<std::pair<int, int>> clicks_;  // until the machine's screen is at hand
};

}  // namespace kov
