// The waits of the window and the page, on a host whose clock and events are made up.
#include "host/LiveWaits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "screen/Display.h"
#include "screen/Keyboard.h"

namespace kov {
namespace {

// Keys arrive at the given moments; a wait that blocks moves the clock on to the first of
// `until` and the next key, as a real event queue would.
class MadeUpEvents final : public LiveEventSource {
 public:
  std::uint64_t NowMilliseconds() override { return now; }

  void WaitForEventsUntil(const HostView& machine, std::uint64_t until) override {
    if (until > now) {
      ++blocks;
      std::uint64_t next = until;
      if (!keysAt.empty()) next = std::min(next, keysAt.begin()->first);
      if (next == kWithoutLimit) {
        ADD_FAILURE() << "a wait without limit and without events would never end";
        throw NeverEnds{};
      }
      now = std::max(now, next);
    }
    while (!keysAt.empty() && keysAt.begin()->first <= now) {
      machine.keyboard.Push(keysAt.begin()->second);
      keysAt.erase(keysAt.begin());
    }
    if (!machine.keyboard.HasKey()) shownAt.push_back(now);
  }

  struct NeverEnds {};
  std::uint64_t now = 1000;
  std::multimap<std::uint64_t, MachineKey> keysAt;
  int blocks = 0;
  std::vector<std::uint64_t> shownAt;
};

class LiveWaitsTest : public ::testing::Test {
 protected:
  Display display;
  Keyboard keyboard;
  HostView machine{display, keyboard};
  MadeUpEvents host;
};

TEST_F(LiveWaitsTest, APauseRunsOutAtItsDeadlineShowingTheScreenUntilThen) {
  LivePause(host, machine, 5);
  EXPECT_EQ(host.now, 6000u);
  EXPECT_FALSE(keyboard.HasKey());
  ASSERT_FALSE(host.shownAt.empty());
  EXPECT_EQ(host.shownAt.front(), 1000u);  // before the first wait
  EXPECT_EQ(host.shownAt.back(), 6000u);   // and as it runs out
}

TEST_F(LiveWaitsTest, AKeyEndsAPauseEarlyAndStaysToBeRead) {
  host.keysAt.emplace(3500, MachineKey::Character('q'));
  LivePause(host, machine, 5);
  EXPECT_EQ(host.now, 3500u);
  ASSERT_TRUE(keyboard.HasKey());
  EXPECT_EQ(keyboard.Take(), 'q');
}

TEST_F(LiveWaitsTest, AKeyAlreadyWaitingEndsAPauseWithoutWaitingOrShowing) {
  keyboard.Push(MachineKey::Extended(72));
  LivePause(host, machine, 5);
  EXPECT_EQ(host.now, 1000u);
  EXPECT_EQ(host.blocks, 0);
  EXPECT_TRUE(host.shownAt.empty());
}

TEST_F(LiveWaitsTest, APauseOfNoSecondsWaitsForAKeyOnly) {
  host.keysAt.emplace(900000, MachineKey::Character(13));
  LivePause(host, machine, 0);
  EXPECT_EQ(host.now, 900000u);
  EXPECT_TRUE(keyboard.HasKey());
}

TEST_F(LiveWaitsTest, TheWaitForAKeyTakesOneComeAlreadyWithoutBlockingOrShowing) {
  host.keysAt.emplace(1000, MachineKey::Character('y'));
  LiveWaitForKey(host, machine);
  EXPECT_EQ(host.blocks, 0);
  EXPECT_TRUE(host.shownAt.empty());
  EXPECT_EQ(keyboard.Take(), 'y');

  host.keysAt.emplace(4000, MachineKey::Character('n'));
  LiveWaitForKey(host, machine);
  EXPECT_EQ(host.now, 4000u);
  EXPECT_EQ(host.shownAt, std::vector<std::uint64_t>{1000});  // shown once, before blocking
  EXPECT_EQ(keyboard.Take(), 'n');
}

}  // namespace
}  // namespace kov
