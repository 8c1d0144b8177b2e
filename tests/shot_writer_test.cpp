// Shots are whole or absent: a shot that cannot be written leaves no file of its own behind and
// says why; one that can is found complete under its own names.
#include "host/headless/ShotWriter.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "screen/Machine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov::tests {
namespace {

namespace fs = std::filesystem;

// Gives bare file names without their directory, so the tests can compare a folder's contents with
// fixed names. A set makes the order in which the directory is read irrelevant, and a stray file
// under any other name makes the comparison fail.
std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// A graphics screen with a few texts on it.
struct GraphicsScreen {
  // The members below are built before this body runs, so the machine is ready when the drawing
  // starts.
  GraphicsScreen() {
    ScreenServices& s = machine.services();
    s.SetScreenMode(12);
    s.SetTextGeometry(80, 60);
    s.DrawLine(0, 0, 639, 479, 14);
    s.kit().KitGraphicsColour(14);
    s.kit().KitGraphicsText("a caption", 10, 20, 1);
    s.SetCursor(60, 1);
    s.PrintText("<Q>");
  }
  // Stays above the machine: members are initialised in the order they are declared, and the
  // machine is built from this host.
  FakeHost host;
  Machine machine{host};
};

// WriteShot in a child whose files may grow to `fileSizeLimit` bytes only; what the failure said,
// or "written" when there was none.
std::string WriteShotWithFileSizeLimit(const Display& display, const std::string& directory, rlim_t fileSizeLimit) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  // The limit is set in a child because it holds for a whole process, and a lowered hard limit
  // cannot be raised again without privilege. The test process stays unlimited and can go on to
  // the next case.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // By default the signal would end the child before it could report anything.
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    std::string said = "written";
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      said = "no limit";
    } else {
      try {
        WriteShot(display, directory, "shot");
      } catch (const ShotNotWritten& failure) {
        said = failure.what();
      }
    }
    // The size limit applies to regular files and not to a pipe, so the report gets through even
    // with a limit of 0. Leaving by _exit skips destructors and exit handlers, which keeps the
    // child from tearing down the objects it shares by copy with the test process.
    const ssize_t wrote = ::write(pipeEnds[1], said.data(), said.size());
    ::_exit(wrote == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[512];
  // Reads until the end of the pipe, which comes when the child exits, since the parent has
  // already closed its own writing end. Reading goes before waiting so that a child blocked on a
  // full pipe could not hold both processes up.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

// Writes one shot without a limit to learn the size of both files, then derives the limits from
// those sizes, so the cases hold whatever the encoders produce.
TEST(ShotWriter, AFullDeviceLeavesNoPartOfTheShot) {
  GraphicsScreen screen;
  const Display& display = screen.machine.display();
  ScratchDirectory sizes;
  WriteShot(display, sizes.path(), "shot");
  const auto textSize = static_cast<rlim_t>(fs::file_size(sizes.path() + "/shot.txt"));
  const auto pngSize = static_cast<rlim_t>(fs::file_size(sizes.path() + "/shot.png"));
  // The cases rely on this order: a limit of textSize must let the text through and stop the
  // picture, and pngSize - 1 must still be enough for the text.
  ASSERT_LT(textSize, pngSize);

  // The limit counts for one file at a time, not for the sum of both. With a text of 5000 bytes
  // and a picture of 9000, a limit of 5000 passes the text and fails at the picture, while 2500
  // already fails at the text.
  const struct {
    const char* what;
    rlim_t limit;
    const char* failedFile;
  } cases[] = {
      {"no room at all", 0, "shot.txt"},
      {"room for half the text", textSize / 2, "shot.txt"},
      {"room for the text, not the picture", textSize, "shot.png"},
      {"one byte short of the picture", pngSize - 1, "shot.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory folder;
    const std::string said = WriteShotWithFileSizeLimit(display, folder.path(), c.limit);
    // The message has to name the file under its final name, with the system's own reason after
    // it.
    EXPECT_EQ(said, "cannot write " + folder.path() + "/" + c.failedFile + ": " + std::strerror(EFBIG));
    // In the last two cases the text fitted and the picture did not, so an empty folder shows that
    // the text was withdrawn as well.
    EXPECT_TRUE(Entries(folder.path()).empty());
  }
  ScratchDirectory roomy;
  // The limit is inclusive: exactly the picture's size is enough, one byte less was not.
  EXPECT_EQ(WriteShotWithFileSizeLimit(display, roomy.path(), pngSize), "written");
  EXPECT_EQ(Entries(roomy.path()), (std::set<std::string>{"shot.png", "shot.txt"}));
}

TEST(ShotWriter, AFailedShotLeavesAnEarlierOneOfTheSameNameAsItWas) {
  GraphicsScreen screen;
  ScratchDirectory folder;
  FakeHost textHost;
  Machine textScreen(textHost);
  // The earlier shot is of a machine without the drawing, so its contents differ from those of the
  // shot that fails later, and a partial overwrite would show.
  WriteShot(textScreen.display(), folder.path(), "shot");
  const std::string earlierText = ReadAll(folder.path() + "/shot.txt");
  const std::string earlierPng = ReadAll(folder.path() + "/shot.png");
  const std::string said = WriteShotWithFileSizeLimit(screen.machine.display(), folder.path(), 100);
  EXPECT_NE(said, "written");
  // Checks for extra files as well as missing ones; the two comparisons after it check the
  // contents byte for byte.
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"shot.png", "shot.txt"}));
  EXPECT_EQ(ReadAll(folder.path() + "/shot.txt"), earlierText);
  EXPECT_EQ(ReadAll(folder.path() + "/shot.png"), earlierPng);
}

TEST(ShotWriter, WrittenWholeUnderItsOwnNamesWithTheUsualPermissions) {
  GraphicsScreen screen;
  ScratchDirectory folder;
  // A fixed mask makes the expected permissions independent of the user's settings: 0666 without
  // 022 is 0644. The old mask is put back right after the write because it belongs to the whole
  // process.
  const mode_t mask = ::umask(022);
  WriteShot(screen.machine.display(), folder.path(), "shot");
  ::umask(mask);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"shot.png", "shot.txt"}));
  EXPECT_EQ(ReadAll(folder.path() + "/shot.txt"), ShotText(screen.machine.display()));
  for (const char* name : {"shot.txt", "shot.png"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() + "/" + name).c_str(), &info), 0);
    // The file type bits are masked off first. A file made by mkstemp and merely renamed would
    // keep 0600 and fail here.
    EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
  }
}

TEST(ShotWriter, AFolderThatIsNotThereIsNamedWithTheReason) {
  GraphicsScreen screen;
  ScratchDirectory folder;
  const std::string missing = folder.path() + "/missing";
  try {
    WriteShot(screen.machine.display(), missing, "shot");
    ADD_FAILURE() << "written into a folder that does not exist";
  } catch (const ShotNotWritten& failure) {
    // The text file is the one named, as in the cases above where neither file fits.
    EXPECT_EQ(std::string(failure.what()), "cannot write " + missing + "/shot.txt: " + std::strerror(ENOENT));
  }
  // The folder above must stay empty too: the missing one is not created on the way.
  EXPECT_TRUE(Entries(folder.path()).empty());
}

}  // namespace
}  // namespace kov::tests
