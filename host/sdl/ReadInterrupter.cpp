#include "host/sdl/ReadInterrupter.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

// Older C libraries name the field only by its inner name.
#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace kov {

namespace {

// Often enough that a close is seen within a fraction of a second, seldom enough to cost nothing.
constexpr long kIntervalNanoseconds = 200L * 1000 * 1000;

extern "C" void OnInterrupt(int /*signal*/) {}

int InterruptSignal() { return SIGRTMIN; }

void Set(timer_t timer, long nanoseconds) {
  const int saved = errno;
  itimerspec when{};
  when.it_value.tv_nsec = nanoseconds;
  when.it_interval.tv_nsec = nanoseconds;
  timer_settime(timer, 0, &when, nullptr);
  errno = saved;
}

}  // namespace

ReadInterrupter::ReadInterrupter() {
  // No SA_RESTART: the point is that the read returns.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  if (sigaction(InterruptSignal(), &action, nullptr) != 0) return;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = InterruptSignal();
  event.sigev_notify_thread_id = static_cast<pid_t>(syscall(SYS_gettid));
  made_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
}

ReadInterrupter::~ReadInterrupter() {
  if (made_) timer_delete(timer_);
}

void ReadInterrupter::Arm() {
  if (made_) Set(timer_, kIntervalNanoseconds);
}

void ReadInterrupter::Disarm() {
  if (made_) Set(timer_, 0);
}

}  // namespace kov
