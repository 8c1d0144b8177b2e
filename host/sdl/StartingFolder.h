#pragma once
// Where the window opens when it is started with nothing to show (from the desktop's menu, in a
// folder without a recording): in the folder of the recording last shown, else in the bundled
// examples, so that a first start finds something to open.
#include <optional>
#include <string>
#include <vector>

namespace kov {

// Why the folder's names cannot be listed (the system's reason), or nothing when they can: a
// folder that can be entered but not read finds none of its recordings by name.
std::optional<std::string> FolderListingProblem(const std::string& folder);

// Whether the folder holds a recording (a name ending in ".KOV" in any letter case).
bool HoldsRecordings(const std::string& folder);

// The bundled examples' folders, the first that exists to be used: beside the program
// (PREFIX/share/kovgraph/examples for PREFIX/bin/kovgraph), then where the package installs them.
std::vector<std::string> ExamplesFolders();

// The folder to enter in place of the current one, which holds no recording: `lastFolder` when it
// still holds one, else the first of `examples` that exists; nothing when neither does.
std::optional<std::string> StartingFolder(const std::optional<std::string>& lastFolder,
                                          const std::vector<std::string>& examples);

}  // namespace kov
