#pragma once
// The one-command picture of a graph: what the user asked for, whether the viewer's dialogs
// would take it, and the key script that asks the viewer for it.
#include <optional>
#include <string>

#include "setup/SamplesMenu.h"

namespace kov {

struct GraphRequest {
  // --scale auto, 1v and 0.1v: the scale menu's entries, top to bottom.
  enum class Scale { kAuto, kTenMillivoltResolution, kOneMillivoltResolution };
  std::string name;                      // the recording as typed in the file-name dialog (UTF-8)
  Scale scale = Scale::kAuto;
  std::optional<std::string> reference;  // as typed in the reference-voltage dialog (UTF-8)
  int samplesPerScreen = kSamplesPerScreenChoices.front();  // the menu's first entry
  int window = 0;  // how many times Right is pressed before the shot
  bool all = false;
};

// The most divisions Right can move: no recording has more entries than the store holds.
int MostWindowMoves();

// The samples-per-screen menu's choices as words: "500, 250, 100, 50" then `last` and "25".
std::string SamplesChoicesText(const std::string& last);

// Nothing when the dialogs take every value as given; otherwise why not, as a sentence.
std::optional<std::string> GraphRequestProblem(const GraphRequest& request);

// The script that makes the picture, or with `all` every screen up to the most a recording can
// have, each followed by PgDn. Only for a request without a problem.
std::string GraphScript(const GraphRequest& request);

// The shot name of screen `number` (from 1) of --all: NAME-001, NAME-002, ...
std::string AllScreensShotName(const std::string& name, int number);

// The data file the viewer opens for the request: the name in upper case with ".KOV".
std::string GraphDataFilePath(const GraphRequest& request);

}  // namespace kov
