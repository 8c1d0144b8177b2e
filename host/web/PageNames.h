#pragma once
// What the page lists its folder's files by: the names a user types in the file-name dialog,
// by the rule every host shares (screen/ShortNames.h).
#include <string>

namespace kov {

// For the file names of one folder, one a line: the name the file-name dialog is given for each,
// one a line in the same order (its name upper-cased without ".KOV", or its short name), and an
// empty line for a name that is no recording. A name holding a line end cannot be given.
std::string TypedNamesOfLines(const std::string& namesOnLines);

// The file among one folder's names (one a line) that `typed` opens when typed in the file-name
// dialog (UTF-8, as the page's keys type it), by the rule every host shares: letters outside a
// to z as they are, a to z in either case, else the short name. Empty when it opens none, or
// when code page 437 lacks a character of it.
std::string OpenedByTypedName(const std::string& typed, const std::string& namesOnLines);

}  // namespace kov
