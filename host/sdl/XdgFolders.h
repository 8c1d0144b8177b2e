#pragma once
// The folders the freedesktop conventions give a user: where settings live, and the pictures
// folder that user-dirs.dirs names.
#include <filesystem>
#include <string>

namespace kov {

// $HOME when it is an absolute path, else the account's home folder; empty when neither is known.
std::string HomeFolder();

// Where settings files live: `configHomeVariable` ($XDG_CONFIG_HOME) when it is absolute, else
// `home`/.config; empty when neither gives an absolute path.
std::filesystem::path ConfigHomeFrom(const std::string& configHomeVariable, const std::string& home);
// The same from the environment.
std::filesystem::path ConfigHome();

// The value an entry such as XDG_PICTURES_DIR has in the text of a user-dirs.dirs file, or
// empty. The file's format allows only "$HOME/..." and "/..." (shell-quoted: a backslash takes
// the next character as it is); any other entry is ignored, and of those left the last counts.
std::string UserDirsEntry(const std::string& fileText, const std::string& key, const std::string& home);

// What the pictures folder is found from; empty strings for what is not set.
struct PictureFolderSources {
  std::string picturesVariable;  // XDG_PICTURES_DIR
  std::string configHome;        // XDG_CONFIG_HOME
  std::string home;              // HOME, else the account's home folder
};

PictureFolderSources PictureFolderSourcesFromEnvironment();

// The pictures folder: the variable when absolute, else the entry in user-dirs.dirs, else the
// home folder (/tmp without an absolute one). user-dirs.dirs is read only when it is a small regular file.
std::filesystem::path PicturesFolder(const PictureFolderSources& sources);

}  // namespace kov
