#pragma once
// What a name opens among a folder's names, worked out the long way, as the check of the
// one-pass lookup (EntryForName) in the tests and the fuzz target: the name itself, the first
// equal up to letter case, else the recording whose short name the whole listing gives it.
// Header-only, so that the fuzz build needs none of the tests' libraries.
#include <algorithm>
#include <optional>
#include <vector>

#include "screen/ShortNames.h"
#include "screen/TextOps.h"

namespace kov::tests {

inline std::optional<Text> OpenedTheLongWay(std::vector<Text> entries, const std::vector<TypedName>& listing,
                                            const Text& name) {
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
  for (const Text& entry : entries) {
    if (EqualIgnoringLetterCase(entry, name)) return entry;
  }
  if (!IsRecordingName(name)) return std::nullopt;
  const Text typed = UpperCase(name.substr(0, name.size() - 4));
  for (const TypedName& recording : listing) {
    if (recording.isShort && recording.typed == typed) return recording.fileName;
  }
  return std::nullopt;
}

}  // namespace kov::tests
