// The desktop's folders and settings files, read as the untrusted input they are: the config
// and pictures folders, the user-dirs.dirs format, and files that are not small regular files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/SmallFile.h"
#include "host/sdl/XdgFolders.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

class XdgFoldersTest : public ::testing::Test {
 protected:
  tests::ScratchDirectory scratch_;
  std::filesystem::path dir_ = scratch_.path();
};

TEST_F(XdgFoldersTest, ThePicturesFolderFromTheVariableTheUserDirsFileOrHome) {
  const std::string home = (dir_ / "home").string();
  std::filesystem::create_directories(dir_ / "home/.config");
  std::filesystem::create_directories(dir_ / "config");
  std::ofstream(dir_ / "home/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                      << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                      << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  std::ofstream(dir_ / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/pictures\"\n";
  struct Case {
    PictureFolderSources sources;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {{"/data/shots", "", home}, "/data/shots"},
      {{"", "", home}, home + "/Bilder"},
      {{"", (dir_ / "config").string(), home}, "/srv/pictures"},
      {{"", (dir_ / "nowhere").string(), home}, home},    // no user-dirs.dirs: the home folder
      {{"relative/shots", "", home}, home + "/Bilder"},   // only absolute paths count
      {{"", "relative/config", home}, home + "/Bilder"},  // nor for the config folder
      {{"", "", ""}, "/tmp"},
      {{"", "", "relhome"}, "/tmp"},  // a relative home folder is no home folder
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFolder(c.sources), c.expected) << c.sources.picturesVariable;
}

TEST(ConfigHome, TheVariableWhenAbsoluteElseTheHomeFoldersConfig) {
  EXPECT_EQ(ConfigHomeFrom("/etc/me", "/home/ann"), "/etc/me");
  EXPECT_EQ(ConfigHomeFrom("me/config", "/home/ann"), "/home/ann/.config");
  EXPECT_EQ(ConfigHomeFrom("", "/home/ann"), "/home/ann/.config");
  EXPECT_EQ(ConfigHomeFrom("", ""), "");
  EXPECT_EQ(ConfigHomeFrom("", "home/ann"), "");

  // Without HOME, or with one that is not absolute: the account's own home folder.
  const char* saved = std::getenv("HOME");
  const std::string previous = saved != nullptr ? saved : "";
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  const std::string account = HomeFolder();
  setenv("HOME", "relhome", 1);
  const std::string relative = HomeFolder();
  setenv("HOME", "", 1);
  const std::string empty = HomeFolder();
  if (saved != nullptr) setenv("HOME", previous.c_str(), 1);
  if (saved == nullptr) unsetenv("HOME");
  ASSERT_FALSE(account.empty());
  EXPECT_EQ(account[0], '/');
  EXPECT_EQ(relative, account);
  EXPECT_EQ(empty, account);
  EXPECT_EQ(ConfigHomeFrom("", account), std::filesystem::path(account) / ".config");
}

TEST(UserDirsEntry, OnlyTheFormsTheFormatAllows) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},  // no line end after the last line
      {"  XDG_PICTURES_DIR = \"$HOME/My Pictures\"  \n", "/home/ann/My Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/"},
      {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\\\\c\\$d\"\n", "/home/ann/a\"b\\c$d"},  // shell-quoted
      {"XDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=\"/two\"\n", "/two"},       // the last counts
      {"XDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=\"$HOMEX\"\n", "/one"},     // ignored, not /home/annX
      {"XDG_PICTURES_DIR=\"$HOMEX\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/$USER/x\"\n", ""},  // a shell expansion
      {"XDG_PICTURES_DIR=\"/srv/`id`\"\n", ""},
      {"XDG_PICTURES_DIR=\"/srv/shots\n", ""},  // no closing quote
      {"XDG_PICTURES_DIR=\"/srv/shots\"x\n", ""},
      {"XDG_PICTURES_DIR=/srv/shots\n", ""},
      {"# XDG_PICTURES_DIR=\"/srv/shots\"\n", ""},
      {"XDG_PICTURES_DIRS=\"/srv/shots\"\n", ""},
      {"XDG_DESKTOP_DIR=\"/srv/desk\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UserDirsEntry(c.text, "XDG_PICTURES_DIR", "/home/ann"), c.expected) << c.text;
  EXPECT_EQ(UserDirsEntry(std::string("XDG_PICTURES_DIR=\"/srv/a\0b\"\n", 28), "XDG_PICTURES_DIR", "/home/ann"), "");
  // Without a home folder, "$HOME/..." has no meaning.
  EXPECT_EQ(UserDirsEntry("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "XDG_PICTURES_DIR", ""), "");
  EXPECT_EQ(UserDirsEntry("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "XDG_PICTURES_DIR", "/"), "/Pictures");
}

// What user-dirs.dirs may turn out to be: each case gives the home folder, never a hang or a
// runaway read.
TEST_F(XdgFoldersTest, AUserDirsFileThatIsNoSmallRegularFileIsPassedOver) {
  const std::string home = (dir_ / "home").string();
  const std::filesystem::path config = dir_ / "home/.config";
  const std::filesystem::path file = config / "user-dirs.dirs";
  std::filesystem::create_directories(config);
  std::ofstream(dir_ / "real") << "XDG_PICTURES_DIR=\"/srv/pictures\"\n";
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& dir);
  };
  const Case cases[] = {
      {"a FIFO without a writer",
       [](const std::filesystem::path& f, const std::filesystem::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::filesystem::path& f,
                                 const std::filesystem::path&) { std::filesystem::create_symlink("/dev/zero", f); }},
      {"a folder",
       [](const std::filesystem::path& f, const std::filesystem::path&) { std::filesystem::create_directory(f); }},
      {"a link to nothing", [](const std::filesystem::path& f,
                               const std::filesystem::path& d) { std::filesystem::create_symlink(d / "none", f); }},
      {"a regular file past the limit",
       [](const std::filesystem::path& f, const std::filesystem::path&) {
         std::ofstream out(f);
         out << "XDG_PICTURES_DIR=\"/srv/pictures\"\n" << std::string(100 * 1024, '#') << "\n";
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(file);
    c.make(file, dir_);
    EXPECT_EQ(PicturesFolder({"", "", home}), home) << c.what;
  }
  // A link to a small regular file is followed.
  std::filesystem::remove_all(file);
  std::filesystem::create_symlink(dir_ / "real", file);
  EXPECT_EQ(PicturesFolder({"", "", home}), "/srv/pictures");
}

TEST_F(XdgFoldersTest, ASmallRegularFileIsReadWholeAndNothingElse) {
  const std::string path = scratch_.Write("small", "twelve bytes");
  EXPECT_EQ(ReadSmallRegularFile(path, 12), "twelve bytes");
  EXPECT_EQ(ReadSmallRegularFile(path, 100000), "twelve bytes");
  EXPECT_EQ(ReadSmallRegularFile(path, 11), std::nullopt);  // refused, not cut short
  EXPECT_EQ(ReadSmallRegularFile(scratch_.Write("empty", ""), 0), "");
  EXPECT_EQ(ReadSmallRegularFile(dir_ / "missing", 100), std::nullopt);
  EXPECT_EQ(ReadSmallRegularFile("/dev/null", 100), std::nullopt);
  // A kernel file that passes for a regular one and grows as it is read.
  if (access("/proc/self/status", R_OK) == 0) {
    EXPECT_TRUE(ReadSmallRegularFile("/proc/self/status", 64 * 1024).has_value());
    EXPECT_EQ(ReadSmallRegularFile("/proc/self/status", 10), std::nullopt);
  }
  // One that waits for data (as root): given nothing at once rather than waited on.
  if (geteuid() == 0 && access("/proc/kmsg", R_OK) == 0) {
    const std::optional<std::string> kmsg = ReadSmallRegularFile("/proc/kmsg", 64 * 1024);
    EXPECT_EQ(kmsg, std::nullopt);
  }
  if (geteuid() != 0) {  // root reads anything
    chmod(path.c_str(), 0);
    EXPECT_EQ(ReadSmallRegularFile(path, 100), std::nullopt);
  }
}

}  // namespace
}  // namespace kov
