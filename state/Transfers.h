#pragma once
// Transfers of control that abandon the work in progress. They are thrown and caught only by
// the shell's outermost loop, so nothing returns into the abandoned work and repeated transfers
// leave nothing behind on the stack.

namespace kov {

struct ShellTransfer {
  enum class Target { kReenterShell, kRestartMainLoop, kNoVgaScreen, kMissingFileScreen } target;
};

// Text mode again, the reference voltage back to 0, the main menu from its first entry.
[[noreturn]] inline void ReenterShell() { throw ShellTransfer{ShellTransfer::Target::kReenterShell}; }
// The main menu from its first entry, nothing else reset.
[[noreturn]] inline void RestartMainLoop() { throw ShellTransfer{ShellTransfer::Target::kRestartMainLoop}; }

}  // namespace kov
