#pragma once
// The drop's text/uri-list taken from X11 before SDL reads it. SDL 2.26 parses the list itself,
// and its parser reads a byte before its buffer on a line that does not begin with "file:/"
// (a relative name, an RFC 2483 comment), which any X client can send. SDL hands every X event
// to the event filter before it handles the event itself, so the filter reads the list and
// deletes it from the window: SDL then finds nothing to parse, and still tells the source that
// the drop is finished. Elsewhere (Wayland) SDL's own drop events still come.
#include <SDL.h>

#include <optional>
#include <string>

namespace kov {

class X11DropLists {
 public:
  // Before the window takes events; the filter stays until destroyed.
  X11DropLists();
  ~X11DropLists();
  X11DropLists(const X11DropLists&) = delete;
  X11DropLists& operator=(const X11DropLists&) = delete;

  // Whether `event` carries a list taken (an SDL_SYSWMEVENT the filter let through): the list,
  // once. Nothing for any other event.
  std::optional<std::string> Taken(const SDL_Event& event);

 private:
  static int SDLCALL Filter(void* self, SDL_Event* event);

  SDL_EventFilter previous_ = nullptr;
  void* previousData_ = nullptr;
  std::optional<std::string> taken_;
};

// The most a drop's list is read: some hundred thousand files' names.
inline constexpr long kLongestDropList = 16 * 1024 * 1024;

}  // namespace kov
