#pragma once
// What the machine needs from whatever presents it (a window, or the headless runner): it shows
// the display when the program waits, feeds keys, keeps time, sounds the bell and hands over.
#include <string>

#include "screen/Display.h"
#include "screen/GraphWindowNotice.h"
#include "screen/HandedFile.h"
#include "screen/Keyboard.h"
#include "screen/PointerNotices.h"
#include "screen/Text.h"

namespace kov {

// All a host sees of the machine: the display to show, and the keyboard to feed.
struct HostView {
  const Display& display;
  Keyboard& keyboard;
};

// What the program tells its host when it shows the missing-file box: the file the box names,
// the run-time error that led there, and why the file could not be read.
struct MissingFileNotice {
  Text dataFilePath;         // as the box names it (code page 437)
  int errorCode = 0;         // the run-time error's code
  std::string errorMessage;  // its message, as the error report words it
  std::string cause;         // why the file could not be read, in a user's words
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
  // Each window of samples the graph draws, the first one and every move after it: what lies
  // where on the plot, and the values the program read for it.
  virtual void GraphWindowShown(const GraphWindowNotice& /*notice*/) {}
  // Once as the graph appears, before its first window: every sample the graph was loaded with.
  virtual void GraphRecordingShown(const RecordingNotice& /*notice*/) {}
  // A menu waits for a key (told again at each key, as the current entry moves), and has
  // returned. A host may turn a click on an entry into the keys that choose it.
  virtual void MenuShown(const MenuNotice& /*notice*/) {}
  virtual void MenuLeft() {}
  // The keys the screen names in its text and where (the graph's legend, a confirmation line),
  // while the screen waits for them; an empty list once they are gone.
  virtual void KeyPlacesShown(const std::vector<KeyPlace>& /*places*/) {}

  // The program shows the box that names the data file as missing (it beeps, then pauses).
  virtual void MissingFileShown(const MissingFileNotice& /*notice*/) {}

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
