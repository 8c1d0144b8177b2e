/*
 * Compares the last four characters of the name after the final slash, folding only ASCII
 * capitals, so the locale plays no part.
 */
#include "host/RecordingName.h"

#include <cstddef>

namespace kov {

bool IsRecordingName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  constexpr const char* kExtension = ".kov";
  // A bare ".kov" ends here, and the index below cannot wrap.
  if (name.size() <= 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = name[name.size() - 4 + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

}  // namespace kov
