#pragma once
// What the machine needs from whatever presents it (a window, or the headless runner): it shows
// the display when the program waits, feeds keys, keeps time, sounds the bell and hands over.
#include <string>

#include "screen/Display.h"
#include "screen/HandedFile.h"
#include "screen/Keyboard.h"
#include "screen/Text.h"

namespace kov {

// All a host sees of the machine: the display to show, and the keyboard to feed.
struct HostView {
  const Display& display;
  Keyboard& keyboard;
};

class HostPort {
 public:
  virtual ~HostPort() = default;

  // Blocks until at least one key has been added to the machine's keyboard, showing the display
  // meanwhile. Never busy-waits. May throw ProgramExit (the window was closed) or end the run.
  virtual void WaitForKey(const HostView& machine) = 0;

  // Waits until `seconds` have passed or a key is pressed, whichever comes first; 0 waits for a
  // key only. A key already waiting ends it at once. The key is left in the keyboard.
  virtual void Pause(const HostView& machine, int seconds) = 0;

  virtual void Beep() = 0;

  // Replaces this program with the one at `path` (it exists). Does not return: either the
  // process is replaced, or a ProgramHandedOver / RuntimeError is thrown.
  [[noreturn]] virtual void HandOver(const std::string& path) = 0;

  // Called now and then while the machine works a long time without waiting (a large file being
  // read, or a read that was interrupted), so that the host can take its pending events. Never
  // blocks; may throw ProgramExit.
  virtual void WhileBusy(const HostView& /*machine*/) {}

  // Around each read of a data file, which may block in the kernel for ever: a host that must
  // stay responsive has the read interrupted now and then meanwhile (a signal, EINTR), and is
  // then called at WhileBusy. Neither may change errno.
  virtual void ReadStarts() {}
  virtual void ReadEnds() {}

  // The program's word that the graph of the recording at `dataFilePath` (as the program opened
  // it) is now on the screen, and later that it is gone again, back in text mode. A host may name
  // the recording, as a window's title does; the display alone cannot say what it shows.
  virtual void GraphShown(const Text& /*dataFilePath*/) {}
  virtual void GraphLeft() {}

  // The file the host hands the machine for the program's opening of `path` (see HandedFile), or
  // none: then the folder is looked in.
  virtual const HandedFile* HandedFileFor(const Text& /*path*/) const { return nullptr; }

  // The name the file system knows a name the program opens by: the machine's names are code
  // page 437 (a typed É is 0x90), a host's file system names files in UTF-8. By default the bytes
  // as they are.
  virtual Text FileSystemName(const Text& name) const { return name; }

  // Whether the display can show kGraphicsMode.
  virtual bool HasVga() const { return true; }
};

}  // namespace kov
