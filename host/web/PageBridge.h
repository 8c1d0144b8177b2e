#pragma once
// The calls between the program and its page (web/src/, which sets up
// Module.kovgraphPage before the program starts). Only the browser build has them.
#include <cstdint>

namespace kov {

// The page's picture, which is `pictureWidth` by `pictureHeight`, changed in the `width` by
// `height` pixels at (x, y) (all of it when its size changed): the page draws that part again,
// its pixels asked of the program (kovgraph_shrunk, offered as Module.kovgraphShrunk).
void PageShow(int x, int y, int width, int height, int pictureWidth, int pictureHeight);
// What the screen shows as text, for the page's mirror that screen readers read: `texts` holds
// the text screen's rows, or the graphics screen's texts, one a line. For the text screen
// `attributes` holds the 25 by 80 cells' attribute bytes (where the current entry of a menu
// shows), else it is null. `file` names the recording whose graph is shown, or is empty.
void PageScreenText(int mode, const char* texts, const std::uint8_t* attributes, bool lineEntry, const char* file);
// The graph window drawn, as PageReading's WindowJson; "" once the graph is gone.
void PageGraphWindow(const char* json);
// The readout to draw over the picture (PageReading's OverlayJson), or "null".
void PageReadout(const char* json);
// The overview to draw over the graph (PageOverview's OverviewJson), or "null" once it is hidden.
void PageOverview(const char* json);
// The menu that waits for a key (PageReading's MenuJson), or "null" once none does.
void PageMenu(const char* json);
// The missing-file box is shown: why the file could not be read, in words.
void PageMissingFile(const char* file, const char* cause);
// Offers the picture as a PNG download named after the moment it was taken.
void PageSaveShot(const std::uint8_t* rgba, int width, int height);
void PageBeep();
// A word for the user on the page's status line, of what the page's own keys could not do.
void PageSay(const char* text);
void PageToggleFullScreen();
void PageFocusToolbar();
// Suspends the program (Asyncify) until PageWake() or, unless `milliseconds` is negative, until
// that much time has passed. The browser's event loop runs meanwhile; nothing spins.
void PageSleep(int milliseconds);
void PageWake();
// The page's monotonic clock, in milliseconds.
double PageNow();
// Tells the page that the program has ended, with the reason to show.
void PageEnded(int status, const char* message);
// Offers the page what it asks of the program, as plain functions of Module (a call through
// ccall would wait for the suspended program to return), and the machine's facts it needs:
//   Module.kovgraphMachine -> { columns, rows, textMode, graphicsMode } of the screen;
//   Module.kovgraphOpenRecording(path) -> "" when the recording at `path` (in the page's file
//     system) is being opened in one step, else why not, as a sentence to show;
//   Module.kovgraphTypedNames([name, ...]) -> for each file name of one folder, the name the
//     file-name dialog is given for it ("" for a name that is no recording);
//   Module.kovgraphNameFolder(folder, [name, ...], [given, ...]) -> the names the recordings of
//     the page's folder are typed by from now on, each keeping the name `given` to it before
//     (host/web/PageNames.h: KeptTypedNames), "" for a name that is no recording; the program
//     opens each by the name given;
//   Module.kovgraphOpenedBy(typed, [name, ...]) -> the file name of those that `typed` opens when
//     typed in the dialog, by the rule every host shares ("" for none);
//   Module.kovgraphIsRecordingName(name) -> whether the program takes a file of that name;
//   Module.kovgraphRecordingProblem(path) -> "" when the program reads the header of the file at
//     `path`, else why not;
//   Module.kovgraphScreenshotName(nth) -> the name of the nth screenshot of this second;
//   Module.kovgraphPressKey(key, code, modifiers), Module.kovgraphRequestShot();
//   Module.kovgraphShrunk(left, top, right, bottom, width, height) -> an ImageData of the canvas
//     pixels [left, right) x [top, bottom) of the picture shrunk by area to `width` by `height`,
//     to be drawn before the next call into the program; null when there are none;
//   Module.kovgraphPointer(x, y) -> the pointer at pixel (x, y) of the picture (x < 0: gone);
//   Module.kovgraphClick(x, y), Module.kovgraphWheel(notches, screen): the keys they press;
//   Module.kovgraphZoom(steps): the graph zoomed a count on (positive: closer), as F7 and F8;
//   Module.kovgraphZoomStretch(x0, y0, x1, y1) -> whether a drag across the plot between those
//     pixels of the picture zoomed to the stretch (else it is a click);
//   Module.kovgraphToggleOverview(); Module.kovgraphOverviewClick(x, y) -> whether a click at
//     that pixel of the picture was on the overview (and moves the graph there);
//   Module.kovgraphSamplesCsv() -> the samples of the recording shown as kovgraph-replay --csv
//     writes them, Module.kovgraphFigureSvg(from, to) -> its SVG figure as --figure writes it
//     (of samples from to to, or all); each null with Module.kovgraphFileProblem saying why not.
void PageOfferCalls();

}  // namespace kov
