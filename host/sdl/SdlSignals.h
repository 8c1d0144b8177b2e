#pragma once
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and SIGPIPE end the viewer like closing its window,
// so that every ending that can keep its settings does. SDL's own handlers only note the
// signal for the next event that happens to arrive, so a viewer blocked waiting for a key would
// not notice; here the signal handler wakes a watcher thread, which posts SDL_QUIT, and posting
// an event wakes the wait. The handler does not restart system calls, so that a read blocked in
// the kernel returns and the reader sees the request.
#include <thread>

namespace kov {

class QuitOnSignals {
 public:
  // Before SDL_Init: SDL then leaves these signals alone. Made on the program's own thread, to
  // which signals that other threads take are passed on. Throws std::runtime_error when the
  // watcher thread cannot be started.
  QuitOnSignals();
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  // Whether a signal has come; one that came before SDL could take events is seen this way.
  static bool Requested();
  // The signal that came first, 0 while none has.
  static int Received();

  // Stops posting events (before SDL is shut down) and gives the signals their default action.
  void Stop();

 private:
  std::thread watcher_;
  bool active_ = false;
};

}  // namespace kov
