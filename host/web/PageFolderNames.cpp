#include "host/web/PageFolderNames.h"

#include <unistd.h>

#include <climits>

#include "host/Cp437.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

// The folder a relative name the program opens is looked for in: the current one.
std::string CurrentFolder() {
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

}  // namespace

void PageFolderNames::Give(std::string folder, std::vector<TypedName> names) {
  folder_ = std::move(folder);
  names_ = std::move(names);
  ownNames_.clear();
  for (const TypedName& name : names_) ownNames_.insert(UpperCase(name.fileName));
}

std::optional<TypedName> PageFolderNames::NameOf(const std::string& folder, const Text& fileName) const {
  if (folder != folder_) return std::nullopt;
  for (const TypedName& name : names_) {
    if (name.fileName == fileName) return name;
  }
  return std::nullopt;
}

const HandedFile* PageFolderNames::HandedFileFor(const Text& path) const {
  if (folder_.empty() || path.find('/') != Text::npos || !IsRecordingName(path) || CurrentFolder() != folder_) {
    return nullptr;
  }
  for (const TypedName& name : names_) {
    const Text typedPath = name.typed + kRecordingSuffix;
    if (!EqualIgnoringLetterCase(path, typedPath)) continue;
    // Opened now, as the folder's own lookup would open it; one that has gone since opens nothing.
    std::optional<HandedFile> file = HandedFile::Open(typedPath, (folder_ + "/" + name.fileName).c_str());
    answer_ = file ? std::move(*file) : HandedFile::None(typedPath);
    return &*answer_;
  }
  // Its own name, in the machine's code page or as the page's file system spells it (UTF-8).
  if (ownNames_.contains(UpperCase(path)) || ownNames_.contains(UpperCase(Cp437ToUtf8(path)))) return nullptr;
  answer_ = HandedFile::None(path);
  return &*answer_;
}

}  // namespace kov
