#pragma once
// The names a folder's recordings are typed by in the file-name dialog. The dialog gives at most
// 8 characters before ".KOV", upper-cases a to z and cannot give some characters at all, while
// the folder may hold any name; so a recording whose own name cannot be typed gets a short one,
// the same in every host: its first typable characters (at most 6), then "~1", "~2", ... in the
// byte order of the names that need one.
#include <cstddef>
#include <optional>
#include <vector>

#include "screen/Text.h"

namespace kov {

// The most characters the file-name dialog takes before ".KOV".
constexpr std::size_t kLongestTypedName = 8;

// The stand-in for the start of a short name when no character of the name can be typed.
inline constexpr const char* kShortNameStandIn = "KOV";

// What every recording's name ends in; the machine's lookup finds it in any case of A to Z.
inline constexpr const char* kRecordingSuffix = ".KOV";

// Whether the name ends in ".KOV" in any case of A to Z.
bool IsRecordingName(const Text& fileName);

// A recording's name without its ".KOV" (`recordingName` is one: IsRecordingName).
Text RecordingStem(const Text& recordingName);

// The file a name typed in the file-name dialog opens: the name with a to z upper-cased, as the
// dialog takes it, and ".KOV".
Text TypedNamePath(const Text& typed);

// Whether typing `stem` in the file-name dialog gives it, up to the case of a to z: at most 8
// characters, each printable ASCII other than the comma and the quote (which the dialog takes
// apart), with no space at either end (which it drops).
bool DialogCanType(const Text& stem);

// Two names equal up to the case of A to Z.
bool EqualIgnoringLetterCase(const Text& a, const Text& b);

struct TypedName {
  Text fileName;  // the entry's own name, as in the folder
  Text typed;     // what to type in the dialog for it: its stem upper-cased, or its short name
  bool isShort = false;
};

// The recordings among a folder's entries (its names, in any order), in the byte order of their
// names, each with the name that opens it when typed. A recording gets a short name when the
// dialog cannot type its stem, or when typing it would open another entry (one that differs in
// letter case only and comes first). A short name is never one another entry is found by.
std::vector<TypedName> TypedNames(std::vector<Text> entries);

// The entry that a name given to the machine (a typed name with ".KOV", or any other) opens
// among `entries`: the name itself, else the first in byte order equal to it up to the case of
// A to Z, else for a recording the one whose short name it is. Nothing when none is.
std::optional<Text> EntryForName(const std::vector<Text>& entries, const Text& name);

// The same for the names of `folder` ("" for the current one), read in one pass and not kept;
// nothing when it cannot be read. Its time grows in proportion to the folder.
std::optional<Text> EntryForNameInFolder(const Text& folder, const Text& name);

// The names in a folder ("" for the current one), without "." and ".."; none when it cannot be
// read.
std::vector<Text> FolderEntries(const Text& folder);

}  // namespace kov
