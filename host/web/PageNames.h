#pragma once
// What the page lists its folder's files by: the names a user types in the file-name dialog,
// by the rule every host shares (screen/ShortNames.h).
#include <string>

namespace kov {

// For the file names of one folder, one a line: the name the file-name dialog is given for each,
// one a line in the same order (its name upper-cased without ".KOV", or its short name), and an
// empty line for a name that is no recording. A name holding a line end cannot be given.
std::string TypedNamesOfLines(const std::string& namesOnLines);

}  // namespace kov
