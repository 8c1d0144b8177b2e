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
  // which signals that other threads take are passed on. A signal from now on is kept until the
  // watcher starts.
  QuitOnSignals();
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  // Whether a signal has come; one that came before SDL could take events is seen this way.
  static bool Requested();
  // The signal that came first, 0 while none has.
  static int Received();

  // Starts the watcher, once SDL takes events. Not before SDL_Init: while the program has one
  // thread the C library reads files without locking each character, and SDL's start reads the
  // X input method's tables a character at a time (a quarter of the window's start with a
  // second thread running). Throws std::runtime_error when the thread cannot be started.
  void StartWatching();

  // Stops posting events (before SDL is shut down) and gives the signals their default action.
  void Stop();

 private:
  std::thread watcher_;
  bool active_ = false;
};

}  // namespace kov
