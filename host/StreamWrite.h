#pragma once
// Writing to standard output and the like without losing a failure: a full disk, a closed
// descriptor or a broken pipe are reported, never passed over.
#include <optional>
#include <ostream>
#include <string>

namespace kov {

// Writes and flushes `text`. Nothing when it was written; else the failure as ": REASON" (the
// system's reason), or empty when the system gave none.
std::optional<std::string> WriteFailure(std::ostream& out, const std::string& text);

}  // namespace kov
