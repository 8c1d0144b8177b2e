/*
 * Keeps one folder path in a small settings file and reads it back. Both directions apply the same
 * test, Keepable, so a path that would be refused on reading is not written in the first place.
 * Failures are returned as values: nothing when reading, a reason when writing.
 */
#include "host/sdl/LastFolder.h"

#include "host/SmallFile.h"
#include "host/TemporaryFile.h"
#include "host/sdl/XdgFolders.h"

namespace kov {

namespace {

// Far more than any path a folder can have.
constexpr std::size_t kLongestEntry = 8192;

bool Keepable(const std::string& folder) {
  // The length 2 is needed: without it the string would end at the null character, and only the
  // line end would be searched for.
  return !folder.empty() && folder.front() == '/' && folder.find_first_of(std::string("\n\0", 2)) == std::string::npos;
}

}  // namespace

std::filesystem::path LastFolderFile() {
  const std::filesystem::path configHome = ConfigHome();
  // Joining onto an empty path would give a relative one, below whatever the current directory is.
  if (configHome.empty()) return {};
  return configHome / "kovgraph" / "last-folder";
}

std::optional<std::string> ReadLastFolder(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  std::optional<std::string> text = ReadSmallRegularFile(file, kLongestEntry);
  // The line end shows that the entry is complete. Once it is removed, any other line end means a
  // second line: "/a\n/b\n" becomes "/a\n/b", which Keepable refuses.
  if (!text || text->empty() || text->back() != '\n') return std::nullopt;
  text->pop_back();
  if (!Keepable(*text)) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_directory(*text, error)) return std::nullopt;
  return text;
}

std::optional<std::string> KeepLastFolder(const std::filesystem::path& file, const std::string& folder) {
  if (file.empty()) return std::string("there is no settings folder");
  if (!Keepable(folder)) return "the folder '" + folder + "' cannot be kept";
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // The error is tested, not the returned bool, which is also false when the folder already
  // exists.
  if (error) return "cannot make " + file.parent_path().string() + ": " + error.message();
  try {
    TemporaryFile written(file.string());
    written.WriteAll(folder + "\n");
    written.GiveItsName();
  } catch (const FileNotWritten& failure) {
    return std::string(failure.what());
  }
  return std::nullopt;
}

}  // namespace kov
