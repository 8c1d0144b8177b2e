#pragma once
// What the page lists its folder's files by: the names a user types in the file-name dialog,
// by the rule every host shares (screen/ShortNames.h).
#include <map>
#include <string>
#include <vector>

#include "screen/ShortNames.h"

namespace kov {

// For the file names of one folder, one a line: the name the file-name dialog is given for each,
// one a line in the same order (its name upper-cased without ".KOV", or its short name), and an
// empty line for a name that is no recording. A name holding a line end cannot be given.
std::string TypedNamesOfLines(const std::string& namesOnLines);

// The names of the recordings of a folder the page owns, kept for as long as the recordings are:
// a recording given a name before (`given`: its file name and that name) keeps it, and one given
// none gets the name the rule every host shares gives it in this folder, unless a recording holds
// that name already: then its lowest short name that none holds and no entry is found by. So with
// nothing given, these are the names every host gives; a removal changes no other name; a new
// file never takes a name in use. A name given that the recording could never have (neither its
// own name nor one of its short names), or that one earlier in byte order keeps, is not kept.
std::vector<TypedName> KeptTypedNames(const std::vector<Text>& entries, const std::map<Text, Text>& given);

// The same for the page: its folder's file names and the names given to them before, one a line
// each and in the same order (an empty line where none was); the names each is typed by now,
// one a line in the same order, an empty line for a name that is no recording. `names` gets them
// as well.
std::string KeptTypedNamesOfLines(const std::string& namesOnLines, const std::string& givenOnLines,
                                  std::vector<TypedName>& names);

// The file among one folder's names (one a line) that `typed` opens when typed in the file-name
// dialog (UTF-8, as the page's keys type it), by the rule every host shares: letters outside a
// to z as they are, a to z in either case, else the short name. Empty when it opens none, or
// when code page 437 lacks a character of it.
std::string OpenedByTypedName(const std::string& typed, const std::string& namesOnLines);

}  // namespace kov
