/*
 * Flushes at once, so that a failure of buffered output shows in this call.
 */
#include "host/StreamWrite.h"

#include <cerrno>
#include <cstring>

namespace kov {

std::optional<std::string> WriteFailure(std::ostream& out, const std::string& text) {
  // Cleared first, or an earlier call's error could be reported as the reason.
  errno = 0;
  out << text << std::flush;
  if (out) return std::nullopt;
  const int reason = errno;
  return reason != 0 ? std::string(": ") + std::strerror(reason) : std::string();
}

}  // namespace kov
