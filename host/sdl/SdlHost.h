#pragma once
// The host of kovgraph: the machine in one SDL window. Every wait blocks on SDL's event queue;
// the only timed wake-ups are the blinking cursor of the line entry (and blinking characters,
// should a screen ever show some) while the window can be seen, the pause, the visual bell, a
// message in the title running out, hiding a still pointer, and closing the audio device.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/GraphOverview.h"
#include "host/GraphReadout.h"
#include "host/GraphZoom.h"
#include "host/LivePicture.h"
#include "host/LiveWaits.h"
#include "host/OneStepOpening.h"
#include "host/sdl/FigureKeys.h"
#include "host/sdl/PortalFileChooser.h"
#include "host/sdl/ReadInterrupter.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlSignals.h"
#include "host/sdl/SdlWindow.h"
#include "host/sdl/X11Drops.h"
#include "host/sdl/X11LateWakeups.h"
#include "screen/HostPort.h"

namespace kov {

struct Display;

struct SdlHostOptions {
  // The recording named on the command line, its folder entered: the first run opens it.
  std::optional<OneStepOpening> opening;
  // The set-up's keys of a one-step opening (the command line's or a drop's): the program's plan.
  OneStepPlan oneStepPlan;
  // The zoom keys' counts and set-up keys: the program's plan.
  ZoomPlan zoomPlan;
  // The moves a click on the overview presses: the program's plan.
  OverviewMovePlan overviewPlan;
  // Where the window's size, full screen and scaling are kept between runs; empty: not kept.
  std::filesystem::path settingsFile;
  // What the figure keys call on; without it they say that figures cannot be made.
  FigureWriter figureWriter;
  // Why the viewer would show no graph of a dropped file (nothing: it would, or cannot tell);
  // a drop it refuses leaves the run in progress as it is.
  std::function<std::optional<std::string>(const std::string& path)> whyNoGraph;
  // Said in the title and over the picture for a while once the window shows; empty: nothing.
  std::string startNotice;
};

class SdlHost : public HostPort, private LiveEventSource {
 public:
  // Throws DisplayUnavailable when there is no display to open a window on, and
  // std::runtime_error when something else it needs cannot be started.
  explicit SdlHost(SdlHostOptions options = {});
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void WaitForKey(const HostView& machine) override;
  void Pause(const HostView& machine, int seconds) override;
  void Beep() override;
  [[noreturn]] void HandOver(const std::string& path) override;
  // Looks at the event queue a few times a second, so that a close or a signal ends a long read.
  void WhileBusy(const HostView& machine) override;
  // A read that blocks is interrupted a few times a second, and WhileBusy looks.
  void ReadStarts() override { reads_.Arm(); }
  void ReadEnds() override { reads_.Disarm(); }
  // The title names the recording while its graph is shown.
  void GraphShown(const Text& dataFilePath) override;
  void MissingFileShown(const MissingFileNotice& notice) override;
  void GraphLeft() override;
  const HandedFile* HandedFileFor(const Text& path) const override { return opener_.HandedFileFor(path); }
  Text FileSystemName(const Text& name) const override;
  // The readout of the window shown, by pointer and by the cursor keys.
  void GraphWindowShown(const GraphWindowNotice& notice) override;
  // The whole recording, for the overview.
  void GraphRecordingShown(const RecordingNotice& notice) override { overview_.RecordingShown(notice); }
  // Clicks on these press the keys that choose an entry or that the screen names.
  void MenuShown(const MenuNotice& notice) override { menu_ = notice; }
  void MenuLeft() override { menu_.reset(); }
  void KeyPlacesShown(const std::vector<KeyPlace>& places) override { keyPlaces_ = places; }

 private:
  std::uint64_t NowMilliseconds() override;
  void WaitForEventsUntil(const HostView& machine, std::uint64_t until) override;
  void TakePendingEvents(const HostView& machine);
  // A recording dropped on the window: its opening asked for, or the reason it cannot be.
  // A file dropped on the window, with how many more the same drop named (only the first opens).
  void Dropped(const std::string& path, std::size_t others);
  // A drop's text/uri-list, taken before SDL reads it.
  void DroppedList(const std::string& list);
  // Begins an opening asked for (throwing ProgramStartedAfresh), or says why it cannot be.
  void BeginAskedOpening();
  // Says in the title and over the picture, for a while, why something was not done.
  void SayInTitle(const std::string& message);
  // Waits at most `milliseconds` (-1: without limit) for one event, then takes the rest.
  void WaitForEvents(const HostView& machine, int milliseconds);
  void Handle(const SDL_Event& event, const HostView& machine);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void TakeScreenshot(const Display& display);
  void WriteFigure(FigureKey key);
  // Shows `message` over the picture and in the title for a while.
  void Say(const std::string& message);
  void ShowIfChanged(const Display& display);
  void UpdateTitle();
  // The pointer at window point (x, y), or gone from the window.
  void PointerMoved(std::optional<std::pair<int, int>> at);
  // What lies under a pointer resting on the graph changed: it reads afresh (and the overlays
  // are handed over either way).
  void ReadPointerAgain();
  // Whether a key press was one of the readout's keys, taken here.
  bool TookReadoutKey(const SDL_Keysym& key);
  // A press of the left button at window point (x, y).
  void Clicked(int x, int y, const HostView& machine);
  // Whether a key press was one of the zoom keys, taken here.
  bool TookZoomKey(const SDL_Keysym& key);
  // Whether a key press was one of the overview's keys, taken here.
  bool TookOverviewKey(const SDL_Keysym& key);
  // Whether a press of the left button at window point (x, y) was on the overview: then the
  // keys that move the graph there are pressed.
  bool PressedOnOverview(int x, int y, const HostView& machine);
  // A zoom's graph set up afresh: the overview and the cursor as they were before it.
  void KeepAcrossZoom(const GraphWindowNotice& notice);
  // Zooms `steps` counts on (positive: closer), or goes Back (0).
  void ZoomBy(int steps);
  // The fine scales in turn around the value read under the cursor or pointer.
  void FineScale();
  // Sets up `view` of the recording shown afresh, at the next wait.
  void ShowView(const ZoomView& view);
  // Hands the readout and the overview to the window, to be drawn with the next picture.
  void UpdateOverlays();
  // Ctrl+O: asks the desktop for its file chooser; its answer opens as a drop does.
  void AskForFileChooser();
  void FileChooserAnswered();
  void UpdateTimers();
  // Milliseconds until the picture, the title, the pointer or the audio device next needs
  // attention; -1: never.
  int NextWakeUp(const Display& display);
  // Whether the picture blinks where somebody can see it.
  bool Blinks(const Display& display);
  void ShutDown();
  void ThrowIfEnded() const;

  bool running_ = false;
  bool pointerHidden_ = false;
  OneStepOpener opener_;
  QuitOnSignals signals_;
  ReadInterrupter reads_;
  std::function<std::optional<std::string>(const std::string& path)> whyNoGraph_;
  std::filesystem::path settingsFile_;          // empty: the window's settings are not kept
  std::optional<LateWakeupsPass> lateWakeups_;  // from SDL_Init to the end of SDL_Quit
  std::unique_ptr<X11DropLists> dropLists_;
  std::unique_ptr<SdlWindow> window_;
  SdlBeeper beeper_;
  LivePicture picture_;
  GraphReadout readout_;
  GraphZoom zoom_;
  GraphOverview overview_;
  std::optional<OverviewOverlay> overviewShown_;
  // Shown again over the graph a zoom sets up: the overview, and the cursor on its sample.
  bool overviewAfterZoom_ = false;
  std::optional<int> cursorAfterZoom_;
  bool zoomAsked_ = false;   // the opening asked for is a zoom: its history stays
  bool zoomGuided_ = false;  // the opening under way is a zoom's
  std::optional<ReadoutOverlay> readoutShown_;
  std::optional<int> dragFrom_;       // the sample under the pointer where the left button went down
  bool pointerMovedOnGraph_ = false;  // since the graph shown appeared
  std::optional<MenuNotice> menu_;    // the menu waiting for a key, as the program told it
  std::vector<KeyPlace> keyPlaces_;   // the keys the screen names, as the program told them
  std::uint32_t chooserEvent_ = 0;    // the event the file chooser's answer wakes the queue with
  std::unique_ptr<PortalFileChooser> chooser_;
  std::uint64_t lastBusyLook_ = 0;
  std::string folder_;                     // the current directory as the title names it
  std::string title_;                      // the title last set
  std::optional<std::string> graphShown_;  // how the title names the recording whose graph is shown
  std::string missingFileCause_;           // while the missing-file box shows: why the file was not shown
  Text graphPath_;                         // that recording, as the program opened it
  int windowFirst_ = 0, windowLast_ = 0;   // the samples of the window shown; 0: not told
  FigureWriter figureWriter_;
  std::string message_;  // shown in the title until messageUntil_
  std::uint64_t messageUntil_ = 0;
  std::uint64_t flashUntil_ = 0;     // the visual bell, while on
  std::uint64_t pointerHideAt_ = 0;  // 0: the pointer is hidden (or off the picture)
  // A drop SDL reports file by file (where the list is not taken from X11): its first file, and
  // how many came after it, until the drop is complete.
  std::optional<std::string> dropFirst_;
  std::size_t dropOthers_ = 0;
  std::string dropNote_;  // said once the dropped file's opening has begun
};

}  // namespace kov
