#pragma once
// The folder of the recording last shown, kept between runs so that a start with nothing to
// show opens there. The file is the desktop's to hand back, so it is read as untrusted input.
#include <filesystem>
#include <optional>
#include <string>

namespace kov {

// $XDG_CONFIG_HOME/kovgraph/last-folder; empty when there is no settings folder.
std::filesystem::path LastFolderFile();

// The folder the file names: an absolute path on one line, of a folder that still exists.
// Nothing when the file is missing, is no small regular file, or names anything else.
std::optional<std::string> ReadLastFolder(const std::filesystem::path& file);

// Keeps `folder` (an absolute path) in the file, written whole or not at all, making its folder
// where needed. The reason when it could not be kept; a name that could not be read back (a
// line end in it) is not kept either.
std::optional<std::string> KeepLastFolder(const std::filesystem::path& file, const std::string& folder);

}  // namespace kov
