#include "host/sdl/X11Drops.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace kov {

X11DropLists::X11DropLists() {
  SDL_GetEventFilter(&previous_, &previousData_);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
  SDL_SetEventFilter(&X11DropLists::Filter, this);
}

X11DropLists::~X11DropLists() {
  SDL_SetEventFilter(previous_, previousData_);
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

std::optional<std::string> X11DropLists::Taken(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT) return std::nullopt;
  std::optional<std::string> list = std::move(taken_);
  taken_.reset();
  return list;
}

int SDLCALL X11DropLists::Filter(void* self, SDL_Event* event) {
  auto* lists = static_cast<X11DropLists*>(self);
  if (event->type != SDL_SYSWMEVENT) {
    return lists->previous_ != nullptr ? lists->previous_(lists->previousData_, event) : 1;
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  const SDL_SysWMmsg* message = event->syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return 0;
  const XSelectionEvent& selection = message->msg.x11.event.xselection;
  if (message->msg.x11.event.type != SelectionNotify || selection.property == None) return 0;
  ::Display* display = selection.display;
  if (selection.target != XInternAtom(display, "text/uri-list", False)) return 0;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, bytesAfter = 0;
  unsigned char* data = nullptr;
  // Deleted as it is read: SDL's own reading finds nothing.
  const int status = XGetWindowProperty(display, selection.requestor, selection.property, 0, kLongestDropList / 4, True,
                                        AnyPropertyType, &type, &format, &items, &bytesAfter, &data);
  std::string list;
  if (status == Success && data != nullptr && format == 8) list.assign(reinterpret_cast<const char*>(data), items);
  if (data != nullptr) XFree(data);
  // A list longer than the limit is cut at its last whole line: the files it names first still count.
  if (bytesAfter > 0) {
    XDeleteProperty(display, selection.requestor, selection.property);
    list.erase(list.find_last_of('\n') == std::string::npos ? 0 : list.find_last_of('\n') + 1);
  }
  lists->taken_ = std::move(list);
  return 1;  // through to the queue: it wakes the wait, which then asks Taken
#else
  (void)lists;
  return 0;
#endif
}

}  // namespace kov
