#pragma once
// What a drop on the window names: the text/uri-list a file manager (or any X client) hands
// over, read as untrusted input. Only the first local file is opened; the rest are counted for
// the notice, so that a drop of any size costs what one opening costs and one pass over its text.
#include <cstddef>
#include <string>
#include <string_view>

namespace kov {

struct DroppedFiles {
  std::string first;         // the first local file named, as an absolute path; empty for none
  std::size_t others = 0;    // further local files named after it
  std::string firstRefusal;  // why the first line that names no local file names none
};

// The files in `list`: lines ended by CR LF (or LF alone); blank lines and "#" comments (RFC 2483)
// passed over; each other line a "file:" URI of an absolute path, with or without "//" and a host
// ("localhost" or `hostName`), its %XX escapes decoded. Anything else (a relative path such as
// "rel.kov" or "file:rel.kov", another scheme, another computer, an escape that is no byte or is
// 0) names no file, and the first such line's reason is kept.
DroppedFiles ReadUriList(std::string_view list, std::string_view hostName);

}  // namespace kov
