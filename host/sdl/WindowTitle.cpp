#include "host/sdl/WindowTitle.h"

namespace kov {

std::string FolderForTitle(const std::string& folder, const std::string& home) {
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base.empty() || base == "/") return folder;
  if (folder == base) return "~";
  if (folder.size() > base.size() && folder.compare(0, base.size(), base) == 0 && folder[base.size()] == '/') {
    return "~" + folder.substr(base.size());
  }
  return folder;
}

std::string RecordingForTitle(const std::string& typed, const std::string& own) {
  return own.empty() || own == typed ? typed : typed + " - " + own;
}

std::string WindowTitle(const std::string& folder, const std::string& file) {
  std::string title = file.empty() ? std::string() : file + " - ";
  return title + folder + " - kovgraph";
}

}  // namespace kov
