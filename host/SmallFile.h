#pragma once
// Reading a small file the desktop hands the program (a settings file): untrusted, so it may be
// a FIFO, a device, a link to one, or far larger than any such file ever is.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kov {

// The whole content of `path` when it is a regular file (after following links) of at most
// `limit` bytes that can be read at once. Never blocks: the file is opened and read
// non-blocking, so a FIFO, a terminal or a kernel file that would wait for data gives nothing.
// A larger file is refused rather than cut short, since a cut line can read as another value.
// Nothing on any failure.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace kov
