#include "screen/ShortNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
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
    if (exact_.contains(name)) return name;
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
    int& number = lastNumber[ShortNameStart(RecordingStem(name.fileName))];
    for (;;) {
      const Text candidate = NumberedShortName(name.fileName, ++number);
      if (index.Find(TypedNamePath(candidate)) || given.contains(candidate)) continue;
      given.insert(candidate);
      name.typed = candidate;
      break;
    }
  }
  return names;
}

// The start of the short name of the recording `fileName` without making a string of it: the
// same as ShortNameStart(RecordingStem(fileName)).
std::size_t ShortNameStartOf(std::string_view fileName, char (&start)[kLongestShortStart]) {
  std::size_t length = 0;
  for (unsigned char c : fileName.substr(0, fileName.size() - kSuffixLength)) {
    if (length == kLongestShortStart) break;
    if (TypableCharacter(c) && c != ' ') start[length++] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return length;
}

bool CanType(std::string_view stem) {
  if (stem.size() > kLongestTypedName) return false;
  if (!stem.empty() && (stem.front() == ' ' || stem.back() == ' ')) return false;
  return std::all_of(stem.begin(), stem.end(), [](char c) { return TypableCharacter(static_cast<unsigned char>(c)); });
}

bool EqualUpToLetterCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The entry a name opens, found in one pass over a folder's names in any order: the name itself,
// else the first in byte order equal to it up to letter case, else the recording whose short
// name it is. For that last, only the recordings whose short name could be the one asked for
// (the same start, as far as the number leaves room for it) are kept and put in order, and only
// as far as the one that gets it: the work grows with the folder, not with its square or its
// sorting, and the names are kept in one block rather than a string each.
//
// Why the others can be passed over: a short name is its start cut to leave room for "~N", then
// "~N". Two recordings whose starts differ within that room never compete for the same number,
// and numbers longer than the one asked for are given only after it.
class NameSearch {
 public:
  explicit NameSearch(const Text& name) : name_(name) { ParseShortName(); }

  void Offer(std::string_view entry) {
    if (entry == name_) {
      exact_ = true;
      return;
    }
    if (EqualUpToLetterCase(entry, name_)) {
      if (!firstFolded_ || entry < *firstFolded_) firstFolded_ = Text(entry);
    }
    if (!isShortName_ || entry.size() < kSuffixLength ||
        !EqualUpToLetterCase(entry.substr(entry.size() - kSuffixLength), kRecordingSuffix)) {
      return;
    }
    if (entry.find('~') != std::string_view::npos && StartsWithPrefix(entry)) taken_.insert(UpperCase(Text(entry)));
    char start[kLongestShortStart];
    const std::size_t length = ShortNameStartOf(entry, start);
    // A folder's names come in runs of one start: the verdict on the last one is kept, under a
    // key of one word (its length, then its characters).
    char keyBytes[sizeof(std::uint64_t)] = {static_cast<char>(length)};
    std::memcpy(keyBytes + 1, start, length);
    std::uint64_t key = 0;
    std::memcpy(&key, keyBytes, sizeof key);
    if (key != lastStartKey_) {
      const std::string_view startText =
          length == 0 ? std::string_view(kShortNameStandIn) : std::string_view(start, length);
      lastStartKey_ = key;
      lastGroup_ = CouldBeGiven(startText) ? IndexOfGroup(startText) : kNoGroup;
    }
    if (lastGroup_ == kNoGroup) return;
    if (CanType(entry.substr(0, entry.size() - kSuffixLength))) {
      // Whether it needs a short name depends on its twins in letter case: kept, to be seen whole.
      typable_.emplace_back(entry);
      return;
    }
    KeepFirst(groups_[lastGroup_], entry);
  }

  std::optional<Text> Result() {
    if (exact_) return name_;
    if (firstFolded_) return firstFolded_;
    if (!isShortName_) return std::nullopt;
    std::vector<Text> needShort = TypableNeedingShortNames();
    for (Group& group : groups_) needShort.insert(needShort.end(), group.first.begin(), group.first.end());
    std::sort(needShort.begin(), needShort.end());
    // A name listed twice is one recording.
    needShort.erase(std::unique(needShort.begin(), needShort.end()), needShort.end());
    std::unordered_map<Text, int> lastNumber;
    std::unordered_set<Text> given;
    for (const Text& entry : needShort) {
      const Text start = ShortNameStart(RecordingStem(entry));
      int& number = lastNumber[start];
      for (;;) {
        ++number;
        const Text tail = "~" + std::to_string(number);
        const Text candidate = start.substr(0, kLongestTypedName - std::min(tail.size(), kLongestTypedName)) + tail;
        if (taken_.contains(candidate + kRecordingSuffix) || !given.insert(candidate).second) continue;
        if (candidate == typed_) return entry;
        break;
      }
    }
    return std::nullopt;
  }

 private:
  // Whether the name has the form of a short name: a start, "~" and a number as numbering gives it.
  void ParseShortName() {
    if (!IsRecordingName(name_)) return;
    typed_ = UpperCase(RecordingStem(name_));
    const std::size_t tilde = typed_.rfind('~');
    if (tilde == Text::npos) return;
    const Text digits = typed_.substr(tilde + 1);
    constexpr std::size_t kLongestNumber = 9;  // beyond any folder's count
    if (digits.empty() || digits.size() > kLongestNumber || digits[0] == '0') return;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    number_ = std::stoi(digits);
    const std::size_t room = kLongestTypedName - std::min(digits.size() + 1, kLongestTypedName);
    prefix_ = typed_.substr(0, tilde);
    if (prefix_.size() > room) return;
    startMustEqual_ = prefix_.size() < room;
    isShortName_ = true;
  }

  bool CouldBeGiven(std::string_view start) const {
    if (startMustEqual_) return start == prefix_;
    return start.substr(0, prefix_.size()) == prefix_ && start.size() >= prefix_.size();
  }

  bool StartsWithPrefix(std::string_view entry) const {
    return entry.size() >= prefix_.size() && EqualUpToLetterCase(entry.substr(0, prefix_.size()), prefix_);
  }

  // The recordings of one start that need a short name, the first `number_` of them in byte
  // order: numbers go up within a start, so a later one never gets the number asked for, nor
  // one that could take it from another start.
  struct Group {
    Text start;
    std::set<Text, std::less<>> first;
  };

  std::size_t IndexOfGroup(std::string_view start) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i].start == start) return i;
    }
    groups_.push_back({Text(start), {}});
    return groups_.size() - 1;
  }

  void KeepFirst(Group& group, std::string_view entry) {
    std::set<Text, std::less<>>& first = group.first;
    if (first.size() == static_cast<std::size_t>(number_) && !(entry < *first.rbegin())) return;
    if (!first.emplace(entry).second) return;  // a name listed twice is one recording
    if (first.size() > static_cast<std::size_t>(number_)) first.erase(std::prev(first.end()));
  }

  // The typable recordings kept that get a short name: those whose typed name opens another
  // entry first (one that differs in letter case only).
  std::vector<Text> TypableNeedingShortNames() const {
    struct Twins {
      std::string_view first;
      bool upperCaseThere = false;
    };
    std::unordered_map<Text, Twins> byTypedName;
    const auto typedNameOf = [](std::string_view entry) {
      return UpperCase(Text(entry.substr(0, entry.size() - kSuffixLength))) + kRecordingSuffix;
    };
    for (const Text& entry : typable_) {
      Twins& twins = byTypedName[typedNameOf(entry)];
      if (twins.first.empty() || entry < twins.first) twins.first = entry;
      if (entry == typedNameOf(entry)) twins.upperCaseThere = true;
    }
    std::vector<Text> needShort;
    for (const Text& entry : typable_) {
      const Text typedName = typedNameOf(entry);
      const Twins& twins = byTypedName.at(typedName);
      if (!(twins.upperCaseThere ? entry == typedName : entry == twins.first)) needShort.push_back(entry);
    }
    return needShort;
  }

  Text name_;
  bool exact_ = false;
  std::optional<Text> firstFolded_;
  bool isShortName_ = false;
  Text typed_;   // the name without ".KOV", upper-cased
  Text prefix_;  // what comes before its "~"
  bool startMustEqual_ = false;
  int number_ = 0;                  // the number asked for
  std::unordered_set<Text> taken_;  // entries a short name would be found as, upper-cased
  std::vector<Text> typable_;       // the recordings kept whose own name the dialog can type
  std::vector<Group> groups_;       // the others, by their start
  static constexpr std::size_t kNoGroup = SIZE_MAX;
  std::uint64_t lastStartKey_ = UINT64_MAX;  // no start's key: its length byte is at most 6
  std::size_t lastGroup_ = kNoGroup;         // the group of that start, kNoGroup for one not kept
};

// Calls `use` with each name in the folder ("" for the current one) but "." and "..", read
// straight into one buffer; false when the folder cannot be read.
template <class Use>
bool ForEachNameIn(const Text& folder, Use use) {
#ifdef __linux__
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Large enough that a folder of a hundred thousand names takes a few dozen calls.
  constexpr std::size_t kBufferBytes = 128 * 1024;
  std::vector<char> buffer(kBufferBytes);
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (got <= 0) break;  // the end, or a folder that went away while read: what came is kept
    for (long at = 0; at < got;) {
      const char* record = buffer.data() + at;
      std::uint16_t length = 0;
      std::memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
      if (length == 0) break;
      const std::string_view entry(record + offsetof(struct dirent64, d_name));
      if (entry != "." && entry != "..") use(entry);
      at += length;
    }
  }
  ::close(fd);
  return true;
#else
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return false;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view entryName = entry->d_name;
    if (entryName != "." && entryName != "..") use(entryName);
  }
  ::closedir(directory);
  return true;
#endif
}

}  // namespace

Text NumberedShortName(const Text& recordingName, int number) {
  const Text start = ShortNameStart(RecordingStem(recordingName));
  const Text tail = "~" + std::to_string(number);
  return start.substr(0, kLongestTypedName - std::min(tail.size(), kLongestTypedName)) + tail;
}

bool IsRecordingName(const Text& fileName) {
  return fileName.size() >= kSuffixLength &&
         EqualIgnoringLetterCase(fileName.substr(fileName.size() - kSuffixLength), kRecordingSuffix);
}

Text RecordingStem(const Text& recordingName) { return recordingName.substr(0, recordingName.size() - kSuffixLength); }

Text TypedNamePath(const Text& typed) { return UpperCase(typed) + kRecordingSuffix; }

bool DialogCanType(const Text& stem) { return CanType(stem); }

bool EqualIgnoringLetterCase(const Text& a, const Text& b) {
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

std::vector<TypedName> TypedNames(std::vector<Text> entries) {
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return TypedNamesOfSorted(entries);
}

std::optional<Text> EntryForName(const std::vector<Text>& entries, const Text& name) {
  NameSearch search(name);
  for (const Text& entry : entries) search.Offer(entry);
  return search.Result();
}

std::optional<Text> EntryForNameInFolder(const Text& folder, const Text& name) {
  NameSearch search(name);
  if (!ForEachNameIn(folder, [&search](std::string_view entry) { search.Offer(entry); })) return std::nullopt;
  return search.Result();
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
