#include "host/sdl/SdlSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace kov {

namespace {

int gPipe[2] = {-1, -1};
std::atomic<bool> gRequested{false};
std::atomic<int> gSignal{0};

constexpr char kQuit = 'q';
constexpr char kStop = 's';

extern "C" void OnQuitSignal(int signal) {
  const int saved = errno;
  int none = 0;
  gSignal.compare_exchange_strong(none, signal);
  gRequested.store(true);
  const char byte = kQuit;
  if (gPipe[1] >= 0) (void)!write(gPipe[1], &byte, 1);
  errno = saved;
}

void Watch() {
  for (;;) {
    char byte = 0;
    const ssize_t got = read(gPipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kStop) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  if (pipe2(gPipe, O_CLOEXEC) != 0) return;  // SDL's own handlers then do what they can
  gRequested.store(false);
  gSignal.store(0);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  watcher_ = std::thread(Watch);
  SetHandler(OnQuitSignal);
  active_ = true;
}

QuitOnSignals::~QuitOnSignals() { Stop(); }

bool QuitOnSignals::Requested() { return gRequested.load(); }

int QuitOnSignals::Received() { return gSignal.load(); }

void QuitOnSignals::Stop() {
  if (!active_) return;
  active_ = false;
  SetHandler(SIG_DFL);
  const char byte = kStop;
  (void)!write(gPipe[1], &byte, 1);
  watcher_.join();
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

}  // namespace kov
