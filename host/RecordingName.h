#pragma once
// Which names are recordings: the logger writes NAME.KOV, and copies keep the extension in
// whatever letter case the file system or the user gave them.
#include <string>

namespace kov {

// Whether the last part of `path` ends in .KOV in any letter case, with a name before it.
bool IsRecordingName(const std::string& path);

}  // namespace kov
