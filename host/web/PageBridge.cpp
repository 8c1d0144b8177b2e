/*
 * Carries calls both ways between the C++ program and the JavaScript page. Outward, each Page
 * function passes plain numbers and pointers to an EM_JS body, which turns them into strings,
 * parsed JSON or copied bytes before the page object sees them. Inward, PageOfferCalls hangs
 * functions on Module that place their text arguments in the program's heap, call its exports and
 * read the results back. PageSleep and PageWake share Module.kovgraphWake, which is set only while
 * a sleep is pending, and that is what lets page events resume the suspended program.
 */
#include "host/web/PageBridge.h"

#include <emscripten.h>

#include "host/ScreenImage.h"
#include "screen/Display.h"

// The JavaScript halves. Each one only hands its arguments to the page object, so that the
// page's behaviour lives in its own modules (web/src/).
// clang-format off
EM_JS(void, kovgraph_page_show, (int x, int y, int width, int height, int pictureWidth, int pictureHeight), {
  Module.kovgraphPage.show(x, y, width, height, pictureWidth, pictureHeight);
});
// The length of `attributes` comes from Module.kovgraphMachine, so kovgraph_page_offer_calls must
// have run before a call that passes them. At 80 columns and 25 rows, 2000 bytes are taken, one a
// cell. The slice is a copy, so the page may keep it while the program redraws.
EM_JS(void, kovgraph_page_screen_text, (int mode, const char* texts, const std::uint8_t* attributes,
                                        int lineEntry, const char* file), {
  Module.kovgraphPage.screenText(mode, UTF8ToString(texts),
                                 attributes ? HEAPU8.slice(attributes, attributes + Module.kovgraphMachine.columns * Module.kovgraphMachine.rows)
                                            : null,
                                 lineEntry !== 0, UTF8ToString(file));
});
// The empty string is turned into null here because JSON.parse throws on it. The readout, overview
// and menu calls have no such test: their callers must pass the text "null" instead.
EM_JS(void, kovgraph_page_graph_window, (const char* json), {
  const text = UTF8ToString(json);
  Module.kovgraphPage.graphWindow(text ? JSON.parse(text) : null);
});
EM_JS(void, kovgraph_page_readout, (const char* json), {
  Module.kovgraphPage.readout(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kovgraph_page_overview, (const char* json), {
  Module.kovgraphPage.overview(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kovgraph_page_menu, (const char* json), {
  Module.kovgraphPage.menu(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kovgraph_page_missing_file, (const char* file, const char* cause), {
  Module.kovgraphPage.missingFile(UTF8ToString(file), UTF8ToString(cause));
});
// Four bytes a pixel, so 640 by 350 takes 896000 bytes. The copy stays valid after the program
// reuses or frees `rgba`, however late the page encodes it.
EM_JS(void, kovgraph_page_save_shot, (const std::uint8_t* rgba, int width, int height), {
  Module.kovgraphPage.saveShot(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, kovgraph_page_beep, (), { Module.kovgraphPage.beep(); });
EM_JS(void, kovgraph_page_say, (const char* text), { Module.kovgraphPage.say(UTF8ToString(text)); });
EM_JS(void, kovgraph_page_toggle_full_screen, (), { Module.kovgraphPage.toggleFullScreen(); });
EM_JS(void, kovgraph_page_focus_toolbar, (), { Module.kovgraphPage.focusToolbar(); });
// Whichever comes first, the timer or kovgraph_page_wake, runs `wake`, which clears both fields
// before the program resumes. The timer must be cancelled too: left running, it would fire during
// a later sleep and null that sleep's kovgraphWake, and a sleep with no time limit could then not
// be woken. Zero milliseconds still goes through a timer, so the browser gets a turn.
EM_ASYNC_JS(void, kovgraph_page_sleep, (int milliseconds), {
  await new Promise(resolve => {
    let timer = null;
    const wake = () => {
      if (timer !== null) clearTimeout(timer);
      Module.kovgraphWake = null;
      Module.kovgraphSleep = null;
      resolve();
    };
    Module.kovgraphWake = wake;
    Module.kovgraphSleep = milliseconds;  // what the program waits for: -1 is only an event
    if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
  });
});
// A wake with no sleep pending does nothing and is not remembered, so it does not shorten the next
// sleep.
EM_JS(void, kovgraph_page_wake, (), { if (Module.kovgraphWake) Module.kovgraphWake(); });
EM_JS(void, kovgraph_page_ended, (int status, const char* message), {
  Module.kovgraphPage.ended(status, UTF8ToString(message));
});
// Argument strings are freed as soon as the export returns, even if it throws, and textOf decodes
// the result after that, so an export must not return a pointer into its arguments. Lists travel
// as lines that each end in a newline: two names give "A\nB\n", and splitting such an answer
// leaves one empty string at the end, which pop removes. The file calls return either the file's
// text or the reason there is none, and _kovgraph_page_file_made, asked right afterwards, tells
// which. Exports called during a sleep must not sleep themselves, as Asyncify holds one suspended
// stack.
EM_JS(void, kovgraph_page_offer_calls, (int columns, int rows, int textMode, int graphicsMode), {
  const withTexts = (call, texts, ...numbers) => {
    const pointers = texts.map(text => allocateUTF8(String(text)));
    try { return call(...pointers, ...numbers); } finally { pointers.forEach(pointer => _free(pointer)); }
  };
  const textOf = (call, ...texts) => UTF8ToString(withTexts(call, texts));
  Module.kovgraphMachine = { columns, rows, textMode, graphicsMode };
  Module.kovgraphOpenRecording = path => textOf(_kovgraph_open_recording, path);
  Module.kovgraphTypedNames = names => {
    const typed = textOf(_kovgraph_typed_names, names.map(name => name + "\n").join("")).split("\n");
    typed.pop();
    return typed;
  };
  Module.kovgraphNameFolder = (folder, names, given) => {
    const lines = list => list.map(name => name + "\n").join("");
    const typed = textOf(_kovgraph_name_folder, folder, lines(names), lines(given)).split("\n");
    typed.pop();
    return typed;
  };
  Module.kovgraphOpenedBy = (typed, names) =>
    textOf(_kovgraph_opened_by, typed, names.map(name => name + "\n").join(""));
  Module.kovgraphIsRecordingName = name => withTexts(_kovgraph_is_recording_name, [name]) !== 0;
  Module.kovgraphRecordingProblem = path => textOf(_kovgraph_recording_problem, path);
  Module.kovgraphScreenshotName = nth => UTF8ToString(_kovgraph_screenshot_name(nth));
  Module.kovgraphPressKey = (key, code, modifiers) => withTexts(_kovgraph_press_key, [key, code], modifiers);
  Module.kovgraphRequestShot = () => _kovgraph_request_shot();
  // A view of the program's heap, taken after the call: the call may have grown it.
  Module.kovgraphShrunk = (left, top, right, bottom, width, height) => {
    const at = _kovgraph_shrunk(left, top, right, bottom, width, height);
    if (!at) return null;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, at, (right - left) * (bottom - top) * 4);
    return new ImageData(pixels, right - left, bottom - top);
  };
  Module.kovgraphPointer = (x, y) => _kovgraph_pointer(x, y);
  Module.kovgraphClick = (x, y) => _kovgraph_click(x, y);
  Module.kovgraphWheel = (notches, screen) => _kovgraph_wheel(notches, screen ? 1 : 0);
  Module.kovgraphZoom = steps => _kovgraph_zoom(steps);
  Module.kovgraphZoomStretch = (x0, y0, x1, y1) => _kovgraph_zoom_stretch(x0, y0, x1, y1) !== 0;
  Module.kovgraphToggleOverview = () => _kovgraph_toggle_overview();
  Module.kovgraphOverviewClick = (x, y) => _kovgraph_overview_click(x, y) !== 0;
  const pageFile = made => {
    const text = UTF8ToString(made);
    Module.kovgraphFileProblem = _kovgraph_page_file_made() ? "" : text;
    return Module.kovgraphFileProblem ? null : text;
  };
  Module.kovgraphSamplesCsv = () => pageFile(_kovgraph_samples_csv());
  Module.kovgraphFigureSvg = (from, to) => pageFile(_kovgraph_figure_svg(from || 0, to || 0));
});
// clang-format on

namespace kov {

void PageShow(int x, int y, int width, int height, int pictureWidth, int pictureHeight) {
  kovgraph_page_show(x, y, width, height, pictureWidth, pictureHeight);
}
void PageScreenText(int mode, const char* texts, const std::uint8_t* attributes, bool lineEntry, const char* file) {
  kovgraph_page_screen_text(mode, texts, attributes, lineEntry ? 1 : 0, file);
}
// The text is decoded before the page function is called, so `json` need only live until this
// returns.
void PageGraphWindow(const char* json) { kovgraph_page_graph_window(json); }
void PageReadout(const char* json) { kovgraph_page_readout(json); }
void PageMenu(const char* json) { kovgraph_page_menu(json); }
void PageOverview(const char* json) { kovgraph_page_overview(json); }
void PageMissingFile(const char* file, const char* cause) { kovgraph_page_missing_file(file, cause); }
void PageSaveShot(const std::uint8_t* rgba, int width, int height) { kovgraph_page_save_shot(rgba, width, height); }
void PageBeep() { kovgraph_page_beep(); }
void PageSay(const char* text) { kovgraph_page_say(text); }
void PageToggleFullScreen() { kovgraph_page_toggle_full_screen(); }
void PageFocusToolbar() { kovgraph_page_focus_toolbar(); }
void PageSleep(int milliseconds) { kovgraph_page_sleep(milliseconds); }
void PageWake() { kovgraph_page_wake(); }
double PageNow() { return emscripten_get_now(); }
void PageEnded(int status, const char* message) { kovgraph_page_ended(status, message); }
// Passing the sizes and modes from the program's own constants keeps the page from holding a
// second set that could drift from them.
void PageOfferCalls() { kovgraph_page_offer_calls(Display::kColumns, kTextRows, kTextMode, kGraphicsMode); }

}  // namespace kov
