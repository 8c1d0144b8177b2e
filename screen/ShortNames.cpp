#include "screen/ShortNames.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "screen/TextOps.h"

namespace kov {

namespace {

constexpr std::size_t kSuffixLength = std::char_traits<char>::length(kRecordingSuffix);
constexpr std::size_t kLongestShortStart = 6;

bool TypableCharacter(unsigned char c) { return c >= 32 && c <= 126 && c != ',' && c != '"'; }

// The entries as the lookups see them: a name is found as itself, else as the first in byte
// order that equals it up to the case of A to Z.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<Text>& sortedEntries) {
    for (const Text& entry : sortedEntries) {
      exact_.insert(entry);
      firstByFolded_.emplace(UpperCase(entry), entry);  // keeps the first
    }
  }
  std::optional<Text> Find(const Text& name) const {
    if (exact_.count(name) != 0) return name;
    auto found = firstByFolded_.find(UpperCase(name));
    if (found == firstByFolded_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::unordered_set<Text> exact_;
  std::unordered_map<Text, Text> firstByFolded_;
};

Text ShortNameStart(const Text& stem) {
  Text start;
  for (unsigned char c : stem) {
    if (start.size() == kLongestShortStart) break;
    // A space would be dropped by the dialog at the start of the name; none is kept anywhere,
    // so that the short name reads as one word.
    if (TypableCharacter(c) && c != ' ') start += static_cast<char>(c);
  }
  return start.empty() ? Text(kShortNameStandIn) : UpperCase(start);
}

std::vector<TypedName> TypedNamesOfSorted(const std::vector<Text>& sorted) {
  const NameIndex index(sorted);
  std::vector<TypedName> names;
  for (const Text& entry : sorted) {
    if (!IsRecordingName(entry)) continue;
    const Text stem = RecordingStem(entry);
    const bool ownNameOpensIt = DialogCanType(stem) && index.Find(TypedNamePath(stem)) == entry;
    names.push_back({entry, ownNameOpensIt ? UpperCase(stem) : Text(), !ownNameOpensIt});
  }
  // Numbered in the byte order of the long names, past every number that would give a name some
  // entry is already found by, or one given before.
  std::unordered_map<Text, int> lastNumber;
  std::unordered_set<Text> given;
  for (TypedName& name : names) {
    if (!name.isShort) continue;
    const Text start = ShortNameStart(RecordingStem(name.fileName));
    int& number = lastNumber[start];
    for (;;) {
      ++number;
      const Text tail = "~" + std::to_string(number);
      const Text candidate = start.substr(0, kLongestTypedName - std::min(tail.size(), kLongestTypedName)) + tail;
      if (index.Find(TypedNamePath(candidate)) || given.count(candidate) != 0) continue;
      given.insert(candidate);
      name.typed = candidate;
      break;
    }
  }
  return names;
}

}  // namespace

bool IsRecordingName(const Text& fileName) {
  return fileName.size() >= kSuffixLength &&
         EqualIgnoringLetterCase(fileName.substr(fileName.size() - kSuffixLength), kRecordingSuffix);
}

Text RecordingStem(const Text& recordingName) { return recordingName.substr(0, recordingName.size() - kSuffixLength); }

Text TypedNamePath(const Text& typed) { return UpperCase(typed) + kRecordingSuffix; }

bool DialogCanType(const Text& stem) {
  if (stem.size() > kLongestTypedName) return false;
  if (!stem.empty() && (stem.front() == ' ' || stem.back() == ' ')) return false;
  return std::all_of(stem.begin(), stem.end(), [](char c) { return TypableCharacter(static_cast<unsigned char>(c)); });
}

bool EqualIgnoringLetterCase(const Text& a, const Text& b) {
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

std::vector<TypedName> TypedNames(std::vector<Text> entries) {
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return TypedNamesOfSorted(entries);
}

std::optional<Text> EntryForName(const std::vector<Text>& entries, const Text& name) {
  std::vector<Text> sorted = entries;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (std::optional<Text> found = NameIndex(sorted).Find(name)) return found;
  if (!IsRecordingName(name)) return std::nullopt;
  const Text typed = UpperCase(RecordingStem(name));
  for (const TypedName& recording : TypedNamesOfSorted(sorted)) {
    if (recording.isShort && recording.typed == typed) return recording.fileName;
  }
  return std::nullopt;
}

std::vector<Text> FolderEntries(const Text& folder) {
  std::vector<Text> entries;
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return entries;
  while (const dirent* entry = ::readdir(directory)) {
    const Text name = entry->d_name;
    if (name != "." && name != "..") entries.push_back(name);
  }
  ::closedir(directory);
  return entries;
}

}  // namespace kov
