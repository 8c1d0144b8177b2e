#pragma once
// The one-command picture of a graph: what the user asked for, whether the viewer's dialogs
// would take it, the set-up that asks the viewer for it, and the script of the pictures.
#include <optional>
#include <string>
#include <vector>

#include "app/SetUpPlan.h"
#include "host/headless/Script.h"
#include "screen/HandedFile.h"
#include "setup/SamplesMenu.h"
#include "state/GraphSettings.h"

namespace kov {

struct GraphRequest {
  // The recording as typed in the file-name dialog, or its own name without ".KOV" where the
  // dialog cannot type that (UTF-8); it names the pictures.
  std::string name;
  GraphScale scale = GraphScale::kAuto;                     // --scale auto, 1v and 0.1v
  std::optional<std::string> reference;                     // as typed in the reference-voltage dialog (UTF-8)
  int samplesPerScreen = kSamplesPerScreenChoices.front();  // the menu's first entry
  int window = 0;                                           // how many times Right is pressed before the shot
  bool all = false;
};

// The most divisions Right can move: no recording has more entries than the store holds.
int MostWindowMoves();

// The samples-per-screen menu's choices as words: "500, 250, 100, 50" then `last` and "25".
std::string SamplesChoicesText(const std::string& last);

// Nothing when the dialogs take every value as given; otherwise why not, as a sentence.
std::optional<std::string> GraphRequestProblem(const GraphRequest& request);

// What the file-name dialog is given for the request (UTF-8): the name itself, or where the
// dialog cannot type it and a recording of that name (in any letter case) is in the current
// folder, the short name it answers to there.
std::string DialogNameFor(const GraphRequest& request);

// The set-up that leads to the graph. Only for a request without a problem.
GraphSetUp GraphSetUpOf(const GraphRequest& request);

// The script that follows the set-up and makes the picture: the Rights, then the shot; or with
// `all` every screen up to the most a recording can have, each followed by PgDn. Numbered as
// the lines of a script would be. Only for a request without a problem.
std::vector<ScriptCommand> GraphScriptCommands(const GraphRequest& request);

// The shot name of screen `number` (from 1) of --all: NAME-001, NAME-002, ...
std::string AllScreensShotName(const std::string& name, int number);

// The recording the request names in the current folder, opened now under the name the viewer
// opens (GraphDataFilePath); nothing when there is none to open, so that the viewer's own
// opening reports what is there.
std::optional<HandedFile> OpenGraphRecording(const GraphRequest& request);

// The data file the viewer opens for the request: the dialog's name in upper case with ".KOV".
std::string GraphDataFilePath(const GraphRequest& request);

}  // namespace kov
