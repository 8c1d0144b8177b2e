#include "host/sdl/FigureKeys.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

// <unistd.h> declares it only where _GNU_SOURCE is defined; posix_spawn needs it everywhere.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace kov {

FigureKey FigureKeyFor(SDL_Scancode scancode, std::uint16_t modifiers) {
  if (scancode != SDL_SCANCODE_F6 || (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return FigureKey::kNone;
  return (modifiers & KMOD_SHIFT) != 0 ? FigureKey::kWholeRecording : FigureKey::kShownWindow;
}

void OpenWithDesktopViewer(const std::filesystem::path& file) {
  // A shell that only looks and starts the viewer in the background, so that the window waits
  // for nothing but that look; without a viewer set for PDF, xdg-open would open some other
  // program or none.
  static const char* const kScript =
      "command -v xdg-open >/dev/null 2>&1 || exit 0\n"
      "[ -n \"$(xdg-mime query default application/pdf 2>/dev/null)\" ] || exit 0\n"
      "xdg-open \"$1\" >/dev/null 2>&1 </dev/null &\n";
  const std::string path = file.string();
  char* const arguments[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),         const_cast<char*>(kScript),
                             const_cast<char*>("sh"), const_cast<char*>(path.c_str()), nullptr};
  pid_t shell = 0;
  if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, arguments, environ) != 0) return;
  int status = 0;
  while (waitpid(shell, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace kov
