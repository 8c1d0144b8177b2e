/*
 * Picks the folder to open from what the disk holds at the moment of the call; nothing is
 * remembered between calls. The last folder must still contain a recording to be chosen, while an
 * example folder only has to be a directory.
 */
#include "host/sdl/StartingFolder.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "screen/ShortNames.h"

namespace kov {

std::optional<std::string> FolderListingProblem(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return std::string(std::strerror(errno));
  ::closedir(directory);
  return std::nullopt;
}

bool HoldsRecordings(const std::string& folder) { return std::ranges::any_of(FolderEntries(folder), IsRecordingName); }

std::vector<std::string> ExamplesFolders() {
  std::vector<std::string> folders;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Two steps up from the program: /opt/k/bin/kovgraph gives /opt/k. When the link cannot be read,
  // only the folder fixed at build time is offered.
  if (!error) folders.push_back((program.parent_path().parent_path() / "share/kovgraph/examples").string());
  folders.push_back(KOVGRAPH_EXAMPLES_DIR);
  return folders;
}

std::optional<std::string> StartingFolder(const std::optional<std::string>& lastFolder,
                                          const std::vector<std::string>& examples) {
  if (lastFolder && HoldsRecordings(*lastFolder)) return lastFolder;
  for (const std::string& folder : examples) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return std::nullopt;
}

}  // namespace kov
