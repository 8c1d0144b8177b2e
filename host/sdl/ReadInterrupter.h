#pragma once
// A read of a data file can block in the kernel for ever, even on what passes for a regular file
// (/proc/kmsg, a hung network file system), and the window's events are looked at only between
// reads. While armed, this interrupts the thread that armed it a few times a second with a
// signal whose handler does nothing, so that the read returns (EINTR) and the window can take
// its events; a close then ends the program at once.
#include <ctime>

namespace kov {

class ReadInterrupter {
 public:
  // Without a timer (none can be made) it does nothing: reads are then ended only by signals.
  ReadInterrupter();
  ~ReadInterrupter();
  ReadInterrupter(const ReadInterrupter&) = delete;
  ReadInterrupter& operator=(const ReadInterrupter&) = delete;

  // Both leave errno as it was.
  void Arm();
  void Disarm();

 private:
  timer_t timer_{};
  bool made_ = false;
};

}  // namespace kov
