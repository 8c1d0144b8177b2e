#pragma once
// The page owns its folder, and so the names its recordings are typed by (KeptTypedNames): the
// machine is handed each recording under the name the page's list shows for it, so that a name
// never opens another recording than the one listed under it, whatever the rule for a fresh
// folder would give now.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "screen/HandedFile.h"
#include "screen/ShortNames.h"

namespace kov {

class PageFolderNames {
 public:
  // The names the recordings of `folder` (an absolute path) are typed by from now on.
  void Give(std::string folder, std::vector<TypedName> names);

  // The name the recording `fileName` of `folder` is typed by, if one was given.
  std::optional<TypedName> NameOf(const std::string& folder, const Text& fileName) const;

  // For the program's opening of `path` (HostPort::HandedFileFor) in the page's folder: a name
  // given opens its recording; a recording's own name that none was given opens it as in any
  // folder (none is handed); any other name opens nothing, though a fresh folder's short names
  // would find a recording by it. Outside the folder none is handed.
  const HandedFile* HandedFileFor(const Text& path) const;

 private:
  std::string folder_;
  std::vector<TypedName> names_;
  std::unordered_set<Text> ownNames_;         // each recording's file name, A to Z upper-cased
  mutable std::optional<HandedFile> answer_;  // the last one handed, read before the next is asked for
};

}  // namespace kov
