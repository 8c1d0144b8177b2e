#include "host/sdl/StartFailureReport.h"

#include <SDL.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace kov {

int StartFailureReport::Tee::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  kept.push_back(static_cast<char>(c));
  return target_->sputc(static_cast<char>(c));
}

std::streamsize StartFailureReport::Tee::xsputn(const char* text, std::streamsize count) {
  kept.append(text, static_cast<std::size_t>(count));
  return target_->sputn(text, count);
}

StartFailureReport::StartFailureReport() : tee_(std::cerr.rdbuf()), previous_(std::cerr.rdbuf(&tee_)) {}

StartFailureReport::~StartFailureReport() {
  std::cerr.rdbuf(previous_);
  if (started_ || tee_.kept.empty() || ::isatty(STDERR_FILENO) == 1) return;
  std::string message = tee_.kept;
  while (!message.empty() && message.back() == '\n') message.pop_back();
  // Where no display can be reached the box cannot appear either; the line on standard error
  // is then all there is. SDL's own signal handlers would turn SIGTERM into an event the box
  // never reads: a signal must still end the program while the box waits.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "kovgraph could not start", message.c_str(), nullptr);
}

void StartFailureReport::Started() {
  started_ = true;
  std::cerr.rdbuf(previous_);
}

}  // namespace kov
