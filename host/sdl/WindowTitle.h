#pragma once
// The window's title: the recording shown (while there is one), the folder the program reads
// its recordings from, and the program's name, as desktops list documents.
#include <string>

namespace kov {

// `folder` with the home folder written as "~" when it lies inside it.
std::string FolderForTitle(const std::string& folder, const std::string& home);

// How the title names a recording: by the name the program was given for it (what the user
// types, a short name perhaps), then by its own name where that differs.
std::string RecordingForTitle(const std::string& typed, const std::string& own);

// "FILE - FOLDER - kovgraph", or "FOLDER - kovgraph" when `file` is empty.
std::string WindowTitle(const std::string& folder, const std::string& file);

// `bytes` (a folder's name is any bytes but '/' and NUL) as text a title can show: valid UTF-8,
// with each byte that is not part of a character, and each control character, shown as the
// replacement character U+FFFD.
std::string TitleText(const std::string& bytes);

}  // namespace kov
