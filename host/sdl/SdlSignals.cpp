#include "host/sdl/SdlSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kov {

namespace {

int gPipe[2] = {-1, -1};
std::atomic<bool> gRequested{false};
std::atomic<int> gSignal{0};

constexpr char kQuit = 'q';
constexpr char kStop = 's';

pthread_t gProgramThread;

extern "C" void OnQuitSignal(int signal) {
  const int saved = errno;
  int none = 0;
  gSignal.compare_exchange_strong(none, signal);
  gRequested.store(true);
  const char byte = kQuit;
  // Nothing can be done in a handler about a full or closed pipe: the flag above is set anyway.
  if (gPipe[1] >= 0) {
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  }
  // Taken by another thread (SDL's, the watcher), the signal is passed on to the program's own,
  // so that a read it is blocked in returns.
  if (pthread_equal(pthread_self(), gProgramThread) == 0) pthread_kill(gProgramThread, signal);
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

// Every signal whose default action would end the viewer without its settings being saved and
// that a desktop or a shell sends to end a program: a session logging out hangs up, a terminal's
// Ctrl+\ quits, a broken pipe to a log reader, a user's own SIGUSR1.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE};

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read blocked in the kernel returns (EINTR), and the reader looks at the request.
  action.sa_flags = 0;
  for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  if (pipe2(gPipe, O_CLOEXEC) != 0) return;  // SDL's own handlers then do what they can
  gRequested.store(false);
  gSignal.store(0);
  gProgramThread = pthread_self();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SetHandler(OnQuitSignal);
  active_ = true;
}

void QuitOnSignals::StartWatching() {
  if (!active_ || watcher_.joinable()) return;
  try {
    watcher_ = std::thread(Watch);
  } catch (const std::system_error& failure) {
    // Without the watcher a signal would not end a wait for a key: not a viewer to start.
    SetHandler(SIG_DFL);
    active_ = false;
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
    // EAGAIN is all the system says both for a limit on processes and for memory it lacks.
    const bool limit = failure.code() == std::errc::resource_unavailable_try_again;
    throw std::runtime_error(std::string("cannot start the thread that watches for the signals that end it: ") +
                             (limit ? "the system gives this user no more threads (a limit on processes, "
                                      "or too little memory)"
                                    : failure.code().message()));
  }
}

QuitOnSignals::~QuitOnSignals() { Stop(); }

bool QuitOnSignals::Requested() { return gRequested.load(); }

int QuitOnSignals::Received() { return gSignal.load(); }

void QuitOnSignals::Stop() {
  if (!active_) return;
  active_ = false;
  SetHandler(SIG_DFL);
  if (watcher_.joinable()) {
    const char byte = kStop;
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
    watcher_.join();
  }
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

}  // namespace kov
