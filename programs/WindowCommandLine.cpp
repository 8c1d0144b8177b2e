/*
 * Holds the viewer's usage and help texts and reads its command line, which takes at most one path
 * besides the options. ParseWindowArguments goes through the arguments once and returns early with
 * help, the version or a problem; otherwise it gives a request whose path is set only if one was
 * named. The path is not looked up on disk here, so whether it is a recording, a folder or nothing
 * at all is left to whoever uses the request.
 */
#include "programs/WindowCommandLine.h"

namespace kov {

// The brackets and the bar promise what ParseWindowArguments enforces: nothing, or a single path.
std::string WindowUsage() { return "usage: kovgraph [RECORDING.KOV | FOLDER]\n"; }

// Unlike ReplayHelp, this does not start with the usage line, so a caller that wants both has to
// join them. The text is fixed: nothing here ties it to the code that handles the keys, so a
// changed key has to be changed here by hand.
std::string WindowHelp() {
  // The compiler joins these literals into one string and adds nothing between them, so each line
  // carries its own \n; one left out would run two lines together.
  return "Shows the recordings (.KOV files) of a KOVALENTOMETER voltage data logger as graphs.\n"
         "\n"
         "kovgraph reads the recordings of the folder it is started in. Given a FOLDER, it starts\n"
         "there; given a RECORDING, it starts in the recording's folder and shows its graph at once.\n"
         "Started in a folder without recordings, it opens in the folder of the recording last\n"
         "shown, or else in the examples. A recording dropped on the window is shown the same way.\n"
         "A recording whose name the file-name dialog cannot take is typed by its short name\n"
         "(CAPACI~1 for Capacitor-charge-2026.kov); the title names it while its graph is shown.\n"
         "\n"
         "Keys of the window (never passed to the program):\n"
         "  Alt+Enter, F11    full screen or a window\n"
         "  F12               sharp scaling to any size, or whole-number scaling: every pixel of\n"
         "                    either screen an exact block, by whole factors across and down\n"
         "                    chosen per screen to come closest to 4:3 at the largest that fits\n"
         "  Ctrl+F5, Print    save the screen as kovgraph-YYYYMMDD-HHMMSS.png in the pictures\n"
         "                    folder (desktops often keep Print for themselves); where it went is\n"
         "                    shown over the picture, also in full screen\n"
         "  Ctrl+O            the desktop's file chooser (XDG desktop portal); the recording\n"
         "                    chosen opens in one step, as a drop does\n"
         "  F6, Shift+F6      on a graph: save a PDF figure of the window shown (F6) or of the\n"
         "                    whole recording (Shift+F6), with times in seconds, as\n"
         "                    kovgraph-NAME-YYYYMMDD-HHMMSS.pdf in the pictures folder, and open\n"
         "                    it in the desktop's PDF viewer where one is set\n"
         "\n"
         "The mouse presses the keys a user would press:\n"
         "  click             on a menu entry: the moves to it and Enter; outside a pop-up: Esc;\n"
         "                    on a confirmation line's <Y ...>, <N ...>, <ESC ...>: that key; on\n"
         "                    the graph's legend: Q, or the arrow key of the piece clicked\n"
         "\n"
         "Reading the graph (the graph itself never acts on these keys):\n"
         "  pointer           over the plot: marks the nearest sample and shows its number, time\n"
         "                    and value, and the minimum, maximum and mean of the samples shown\n"
         "  F2                show or hide a cursor that does the same by keyboard\n"
         "  Ctrl+Left/Right   move the cursor one sample\n"
         "  Ctrl+Shift+Left/Right  move it one division of the grid\n"
         "  mouse wheel       moves the graph as Right and Left do; with Shift as PgDn and PgUp\n"
         "\n"
         "Zooming the graph (the set-up run again with the samples menu's next count, the\n"
         "window moved to where the last one started, or to hold the cursor's sample):\n"
         "  F7, F8            fewer samples a screen (a closer look), or more\n"
         "  Ctrl+wheel        a notch up as F7, down as F8\n"
         "  F9                the 10 mV scale around the value under the cursor or pointer (to\n"
         "                    the millivolt); again the 1 mV scale; a third time the scale before\n"
         "  Backspace         back to the view before the last zoom\n"
         "  drag              across the plot: the count that best holds the stretch dragged over,\n"
         "                    starting at its first sample\n"
         "\n"
         "The whole recording at a glance (never in a screenshot):\n"
         "  F3                show or hide the overview over the graph: every sample, the window\n"
         "                    shown marked, the first and last sample (and times) at its ends;\n"
         "                    Esc or leaving the graph hides it too\n"
         "  click             on the overview: the graph's moves to centre that place\n"
         "\n"
         "The window's size, full screen and scaling are kept in $XDG_CONFIG_HOME/kovgraph/window.\n"
         "\n"
         "Options:\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "kovgraph-replay runs the same program without a display.\n";
}

ParsedWindowArguments ParseWindowArguments(const std::vector<std::string>& arguments) {
  WindowRequest request;
  // Set by the first "--", after which every argument is taken as a path. That is how a name
  // starting with a dash gets through: -- -x.KOV opens -x.KOV, and -- --help means a file called
  // --help.
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded) {
      // Asked before the check for a second path, so a request for help or the version is still
      // looked at after a recording's name.
      if (auto asked = HelpOrVersion<WindowRequest>(argument, arguments)) return *asked;
      if (argument == "--") {
        optionsEnded = true;
        // Without this the "--" itself would go on to the tests below and be refused as an unknown
        // option, or as a second path after a recording's name. A second "--" does not come here
        // and counts as a path.
        continue;
      }
    }
    // This stands before the option test, so once a path is set a further argument such as -x gets
    // this message rather than "unknown option".
    if (request.path) return ParsedWindowArguments::Problem("one recording or folder at most");
    // The length test lets a lone "-" through as a path; unlike in the replay's command line, it
    // has no special meaning here.
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return ParsedWindowArguments::Problem("unknown option " + argument);
    }
    request.path = argument;
  }
  // With no arguments the loop never runs and the request goes out without a path, the case the
  // help describes as reading the folder the viewer is started in.
  return ParsedWindowArguments::Run(request);
}

}  // namespace kov
