#include "screen/Channels.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "screen/ByteSources.h"
#include "screen/HandedFile.h"
#include "screen/RuntimeError.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

using namespace std::string_literals;

// Each test runs in a fresh directory of its own, made current for the test's duration.
class ChannelsTest : public ::testing::Test {
 protected:
  ChannelsTest() { scratch_.Enter(); }

  void Write(const std::string& path, const std::string& bytes) const { scratch_.Write(path, bytes); }

  // The code the opening raises, or 0 when it succeeds.
  int OpenError(const Text& path, int channel) {
    try {
      channels_.OpenForReading(path, channel);
      return 0;
    } catch (const RuntimeError& error) {
      EXPECT_STREQ(error.operation, "OpenForReading");
      return error.code;
    }
  }

  int ReadError(int channel) {
    try {
      channels_.ReadField(channel);
      return 0;
    } catch (const RuntimeError& error) {
      return error.code;
    }
  }

  tests::ScratchDirectory scratch_;
  Channels channels_;
};

TEST_F(ChannelsTest, ReadsFieldsThenInputPastEndOfFile) {
  Write("DATA.KOV", "FAST\r\n5000\r\n0.125,0.25\r\n");
  ASSERT_EQ(OpenError("DATA.KOV", 1), 0);
  EXPECT_TRUE(channels_.IsOpen(1));
  EXPECT_EQ(channels_.ReadField(1), "FAST");
  EXPECT_EQ(channels_.ReadField(1), "5000");
  EXPECT_EQ(channels_.ReadField(1), "0.125");
  EXPECT_EQ(channels_.ReadField(1), "0.25");
  EXPECT_EQ(ReadError(1), kInputPastEndOfFile);
  EXPECT_EQ(ReadError(1), kInputPastEndOfFile);
  EXPECT_TRUE(channels_.IsOpen(1));
  channels_.CloseChannel(1);
  EXPECT_FALSE(channels_.IsOpen(1));
}

// A file handed to the machine answers to its name in any case of A to Z before the folder is
// looked at: bytes from memory, or a file already open, each opening from its start, two open
// at once each at its own place, and still the file meant once the folder's names have changed.
TEST_F(ChannelsTest, AHandedFileIsWhatItsNameOpens) {
  Write("CAPACI~1.KOV", "the wrong one\r\n");
  Write("Capacitor-b.kov", "meant\r\nsecond\r\n");
  std::optional<HandedFile> meant = HandedFile::Open("CAPACI~1.KOV", scratch_.PathOf("Capacitor-b.kov").c_str());
  ASSERT_TRUE(meant);
  const HandedFile bytes = HandedFile::OfBytes("T.KOV", "held\r\n");
  channels_.HandedFilesFrom([&](const Text& path) -> const HandedFile* {
    if (meant->Answers(path)) return &*meant;
    return bytes.Answers(path) ? &bytes : nullptr;
  });
  std::filesystem::rename(scratch_.PathOf("Capacitor-b.kov"), scratch_.PathOf("moved.kov"));
  ASSERT_EQ(OpenError("capaci~1.kov", 1), 0);
  ASSERT_EQ(OpenError("CAPACI~1.KOV", 2), 0);
  EXPECT_EQ(channels_.ReadField(1), "meant");
  EXPECT_EQ(channels_.ReadField(2), "meant");
  EXPECT_EQ(channels_.ReadField(1), "second");
  channels_.CloseAll();
  ASSERT_EQ(OpenError("CAPACI~1.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "meant");
  ASSERT_EQ(OpenError("t.kov", 3), 0);
  EXPECT_EQ(channels_.ReadField(3), "held");
  EXPECT_EQ(ReadError(3), kInputPastEndOfFile);
  EXPECT_EQ(OpenError("T2.KOV", 4), kFileNotFound);  // any other name: the folder's

  // What cannot be handed as an open file: nothing there, a folder, a FIFO.
  EXPECT_FALSE(HandedFile::Open("X.KOV", scratch_.PathOf("missing.kov").c_str()));
  EXPECT_FALSE(HandedFile::Open("X.KOV", scratch_.path().c_str()));
  ASSERT_EQ(mkfifo(scratch_.PathOf("fifo.kov").c_str(), 0600), 0);
  EXPECT_FALSE(HandedFile::Open("X.KOV", scratch_.PathOf("fifo.kov").c_str()));
}

TEST_F(ChannelsTest, CtrlZEndsTheFile) {
  Write("Z.KOV",
        "a\r\n\x1A"
        "b\r\n");
  ASSERT_EQ(OpenError("Z.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "a");
  EXPECT_EQ(ReadError(1), kInputPastEndOfFile);
}

TEST_F(ChannelsTest, ReadsAcrossBufferRefills) {
  std::string bytes = "\"" + std::string(100'000, 'q') + "\"\r\n";
  for (int i = 0; i < 20'000; ++i) bytes += std::to_string(i) + "\r\n";
  Write("BIG.KOV", bytes);
  ASSERT_EQ(OpenError("BIG.KOV", 7), 0);
  EXPECT_EQ(channels_.ReadField(7), std::string(100'000, 'q'));
  for (int i = 0; i < 20'000; ++i) ASSERT_EQ(channels_.ReadField(7), std::to_string(i));
  EXPECT_EQ(ReadError(7), kInputPastEndOfFile);
}

TEST_F(ChannelsTest, AFailingReadIsAnAccessErrorNotTheEndOfTheFile) {
  // Reading a process's own memory at address 0 opens fine and then fails with an I/O error.
  if (OpenError("/proc/self/mem", 3) != 0) GTEST_SKIP() << "no /proc/self/mem here";
  EXPECT_EQ(ReadError(3), kPathFileAccessError);
}

TEST_F(ChannelsTest, OpeningErrors) {
  Write("DATA.KOV", "x\r\n");
  ASSERT_EQ(::mkdir("SUB", 0755), 0);
  ASSERT_EQ(::mkdir("DIR.KOV", 0755), 0);
  const struct {
    Text path;
    int channel;
    int code;
  } cases[] = {
      {"", 1, kBadFileNameOrNumber},
      {"DATA.KOV", 0, kBadFileNameOrNumber},
      {"DATA.KOV", 256, kBadFileNameOrNumber},
      {"DATA.KOV", -1, kBadFileNameOrNumber},
      {"NONE.KOV", 1, kFileNotFound},
      {"SUB/NONE.KOV", 1, kFileNotFound},
      {"NODIR/X.KOV", 1, kPathNotFound},
      {"DATA.KOV/X.KOV", 1, kPathNotFound},
      {"DIR.KOV", 1, kPathFileAccessError},
      {"SUB", 1, kPathFileAccessError},
      {"A\0B.KOV"s, 1, kBadFileName},
      {Text(NAME_MAX + 1, 'N'), 1, kBadFileName},
      {Text(PATH_MAX + 10, 'P'), 1, kBadFileName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 40) + " on channel " + std::to_string(c.channel));
    EXPECT_EQ(OpenError(c.path, c.channel), c.code);
    EXPECT_FALSE(channels_.IsOpen(1));
  }
  // A failed opening leaves the channel usable.
  EXPECT_EQ(OpenError("DATA.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "x");
}

TEST_F(ChannelsTest, ChannelAlreadyOpen) {
  Write("ONE.KOV", "first\r\n");
  Write("TWO.KOV", "second\r\n");
  ASSERT_EQ(OpenError("ONE.KOV", 1), 0);
  EXPECT_EQ(OpenError("TWO.KOV", 1), kFileAlreadyOpen);
  EXPECT_EQ(channels_.ReadField(1), "first");  // the file already open is undisturbed
  EXPECT_EQ(OpenError("TWO.KOV", 255), 0);
  EXPECT_EQ(channels_.ReadField(255), "second");
}

TEST_F(ChannelsTest, AccessRefused) {
  Write("LOCKED.KOV", "x\r\n");
  ASSERT_EQ(::chmod("LOCKED.KOV", 0), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(OpenError("LOCKED.KOV", 1), kPathFileAccessError);
    return;
  }
  // The superuser reads anything, so the refusal is tried by an ordinary user in a child.
  ASSERT_EQ(::chmod(scratch_.path().c_str(), 0711), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    Channels channels;
    try {
      channels.OpenForReading("LOCKED.KOV", 1);
      ::_exit(0);
    } catch (const RuntimeError& error) {
      ::_exit(error.code);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot become an ordinary user";
  EXPECT_EQ(WEXITSTATUS(status), kPathFileAccessError);
}

// Whatever is not a regular file could deliver bytes for ever, or never: it is refused at the
// opening, before anything is read, and the channel stays closed.
TEST_F(ChannelsTest, WhatIsNotARegularFileIsRefused) {
  ASSERT_EQ(::mkfifo("PIPE.KOV", 0644), 0);
  ASSERT_EQ(::mkfifo("HELD.KOV", 0644), 0);
  const int silentWriter = ::open("HELD.KOV", O_RDWR | O_CLOEXEC);
  ASSERT_GE(silentWriter, 0);
  ASSERT_EQ(::symlink("/dev/zero", "ZERO.KOV"), 0);
  ASSERT_EQ(::symlink("/dev/null", "NULL.KOV"), 0);
  ASSERT_EQ(::mkdir("DIR.KOV", 0755), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCK.KOV");
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  Write("FILE.KOV", "x\r\n");
  ASSERT_EQ(::symlink("FILE.KOV", "LINK.KOV"), 0);

  for (const char* name : {"PIPE.KOV", "HELD.KOV", "ZERO.KOV", "NULL.KOV", "DIR.KOV", "SOCK.KOV"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(OpenError(name, 1), kPathFileAccessError);
    EXPECT_FALSE(channels_.IsOpen(1));
  }
  // A link to a regular file is that file.
  ASSERT_EQ(OpenError("LINK.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "x");
  ::close(silentWriter);
  ::close(listener);
}

// A long read gives the host a look after every block, and the host can end the read there.
TEST_F(ChannelsTest, ALongReadCallsBackAfterEachBlockAndCanBeEndedThere) {
  struct Ended {};
  Write("LONG.KOV", std::string(1 << 20, 'a') + "\r\nnext\r\n");
  int calls = 0;
  channels_.WhileReading([&calls] { ++calls; });
  ASSERT_EQ(OpenError("LONG.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1).size(), std::size_t{1} << 20);
  EXPECT_EQ(channels_.ReadField(1), "next");
  EXPECT_GE(calls, 16);  // a megabyte in blocks of at most 64 KiB
  channels_.CloseChannel(1);

  channels_.WhileReading([&calls] {
    if (++calls > 20) throw Ended{};
  });
  ASSERT_EQ(OpenError("LONG.KOV", 1), 0);
  EXPECT_THROW(channels_.ReadField(1), Ended);
  channels_.CloseChannel(1);
  EXPECT_FALSE(channels_.IsOpen(1));
}

extern "C" void IgnoreAlarm(int) {}

// A read that blocks in the kernel is bracketed by the hooks, and when a signal interrupts it
// the host is given its look there: it can end the reading, where otherwise the read would be
// taken up again and wait on for ever.
TEST(FileByteSource, AnInterruptedReadGivesTheHostItsLookAndCanBeEndedThere) {
  struct Ended {};
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // a writer that stays silent: the read blocks
  int starts = 0, stops = 0, looks = 0;
  ReadHooks hooks;
  hooks.readStarts = [&starts] { ++starts; };
  hooks.readEnds = [&stops] { ++stops; };
  hooks.afterRead = [&looks] {
    if (++looks == 2) throw Ended{};  // the first look lets the read go on
  };
  FileByteSource source(ends[0], hooks);

  struct sigaction alarm {
  }, previous{};
  alarm.sa_handler = IgnoreAlarm;  // without SA_RESTART
  sigemptyset(&alarm.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &alarm, &previous), 0);
  itimerval every{{0, 20000}, {0, 20000}};
  setitimer(ITIMER_REAL, &every, nullptr);
  EXPECT_THROW(source.Next(), Ended);
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_EQ(looks, 2);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(stops, 2);

  // Bytes that come are read as ever, one look for the block.
  looks = 0;
  ASSERT_EQ(write(ends[1], "1.5\r\n", 5), 5);
  close(ends[1]);
  FileByteSource more(dup(ends[0]), {[&looks] { ++looks; }, {}, {}});
  EXPECT_EQ(more.Next(), std::uint8_t{'1'});
  EXPECT_EQ(looks, 1);
}

// A long field takes room for the rest of the file at once, so that it need not move (and be
// held twice) as it grows; what it does not fill is given back, so a field kept from a large file
// holds little more than its length.
TEST_F(ChannelsTest, ALongFieldHoldsLittleMoreThanItsLength) {
  const std::size_t megabyte = 1 << 20;
  const struct {
    const char* what;
    std::string bytes;
    std::size_t length;  // of the first field
  } cases[] = {
      {"a long field, then many short ones", std::string(3 * megabyte, 'a') + "\r\n" + std::string(20 * megabyte, '\r'),
       3 * megabyte},
      {"one byte, then a long run of trailing spaces", " b" + std::string(6 * megabyte, ' ') + "\r\n", 1},
      {"a long quoted field", "\"" + std::string(5 * megabyte, 'q') + "\"," + std::string(10 * megabyte, 'x'),
       5 * megabyte},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("LONG.KOV", c.bytes);
    ASSERT_EQ(OpenError("LONG.KOV", 1), 0);
    const Text field = channels_.ReadField(1);
    EXPECT_EQ(field.size(), c.length);
    EXPECT_LE(field.capacity(), c.length + c.length / 4 + 64);
    channels_.CloseChannel(1);
  }
}

TEST_F(ChannelsTest, ClosingAndReadingClosedChannels) {
  channels_.CloseChannel(1);
  channels_.CloseChannel(0);
  channels_.CloseChannel(300);
  EXPECT_EQ(ReadError(1), kBadFileNameOrNumber);
  EXPECT_EQ(ReadError(0), kBadFileNameOrNumber);
  EXPECT_EQ(ReadError(256), kBadFileNameOrNumber);

  Write("A.KOV", "a\r\n");
  ASSERT_EQ(OpenError("A.KOV", 1), 0);
  ASSERT_EQ(OpenError("A.KOV", 2), 0);
  channels_.CloseAll();
  EXPECT_FALSE(channels_.IsOpen(1));
  EXPECT_FALSE(channels_.IsOpen(2));
  EXPECT_EQ(ReadError(2), kBadFileNameOrNumber);
  // Reopening starts again at the first byte.
  ASSERT_EQ(OpenError("A.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "a");
}

TEST_F(ChannelsTest, OpensTheFileWhateverTheCaseOfItsName) {
  Write("run1.kov", "lower\r\n");
  ASSERT_EQ(OpenError("RUN1.KOV", 1), 0);
  EXPECT_EQ(channels_.ReadField(1), "lower");
}

TEST_F(ChannelsTest, FindOnDisk) {
  Write("Run2.Kov", "");
  Write("RUN3.KOV", "");
  Write("run3.kov", "");
  Write("\x84.KOV", "");  // a-umlaut in code page 437; its capital is 0x8E
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  Write("sub/data.kov", "");
  const struct {
    Text typed;
    Text onDisk;
  } cases[] = {
      {"RUN2.KOV", "Run2.Kov"},
      {"run2.KOV", "Run2.Kov"},
      {"RUN3.KOV", "RUN3.KOV"},  // the name as typed wins
      {"run3.kov", "run3.kov"},
      {"sub/DATA.KOV", "sub/data.kov"},
      {"./RUN2.KOV", "./Run2.Kov"},
      {"\x8E.KOV", "\x8E.KOV"},  // only A to Z fold
      {"RUN2.KOVX", "RUN2.KOVX"},
      {"RUN2.KO", "RUN2.KO"},
      {"NONE.KOV", "NONE.KOV"},
      {"NODIR/RUN2.KOV", "NODIR/RUN2.KOV"},
      {"SUB/DATA.KOV", "SUB/DATA.KOV"},  // the directory part is taken as typed
      {"sub/", "sub/"},
      {"", ""},
      {"A\0B"s, "A\0B"s},
      {Text(PATH_MAX + 10, 'p'), Text(PATH_MAX + 10, 'p')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 40));
    EXPECT_EQ(FindOnDisk(c.typed), c.onDisk);
  }
}

}  // namespace
}  // namespace kov
