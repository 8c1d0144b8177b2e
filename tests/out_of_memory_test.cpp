// Running out of memory is a run-time error like any other: the trap takes it to the missing-file
// box and the program goes on, where an exception nobody catches would abort it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <new>
#include <string>

#include "screen/RuntimeError.h"
#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/SetupScenario.h"

namespace kov::tests {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address space this process uses now, in bytes.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

TEST(OutOfMemory, TheErrorHasItsCodeAndMessage) {
  EXPECT_EQ(kOutOfMemory, 7);
  EXPECT_STREQ(ErrorMessage(kOutOfMemory), "Out of memory");
}

// A caption of 64 MB in a process allowed 32 MB more than it has: the header reading cannot hold
// it. The run happens in a child, whose findings come back through a pipe.
TEST(OutOfMemory, AFieldTooLongForTheMemoryEndsOnTheMissingFileBox) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
  Scenario scenario;
  Recording header = FastHeader();
  header.caption = std::string(64 << 20, 'C');
  scenario.AddFile("HUGE.KOV", RecordingFile(WithSamples(header, 20)));
  scenario.AddFile("GOOD.KOV", RecordingFile(WithSamples(TimedHeader(), 999)));
  const std::string script =
      OpenDataFile("huge") + "shot box\nwait 5\nshot main\n" + OpenDataFile("good") + "shot next\n";

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    const rlim_t allowed = AddressSpaceInUse() + (32 << 20);
    const rlimit limit{allowed, allowed};
    std::string found;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
      found = "no limit";
    } else {
      try {
        const ScenarioResult r = scenario.Run(script);
        found = "status " + std::to_string(r.status) + "\n" + "box " + r.shot("box").TextAt(12, 21, 33) + "\n" +
                "pause " + (r.HasEvent("pause 5 timeout") ? "timeout" : "none") + "\n" + "next " +
                r.shot("next").TextAt(19, 25, 10) + "\n";
      } catch (const std::bad_alloc&) {
        found = "the allocation failure escaped";
      } catch (const std::exception& failure) {
        found = std::string("the run did not go as expected: ") + failure.what();
      }
    }
    const ssize_t wrote = ::write(pipeEnds[1], found.data(), found.size());
    ::_exit(wrote == static_cast<ssize_t>(found.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string found;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    found.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(found,
            "status 0\n"
            "box HUGE.KOV data file DOES NOT EXIST\n"
            "pause timeout\n"
            "next Timed Mode\n");
}

}  // namespace
}  // namespace kov::tests
