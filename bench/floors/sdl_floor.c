/* The floor of the window: a bare SDL2 window of the given size, drawn through its surface as
 * kovgraph draws. It shows a first picture at once and, on every key, fills the whole window
 * with the next colour and hands it to the X server. It ends on a close or after 60 s idle.
 *   sdl_floor WIDTH HEIGHT */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  int width = argc > 2 ? atoi(argv[1]) : 1280, height = argc > 2 ? atoi(argv[2]) : 960;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *window =
      SDL_CreateWindow("floor - kovgraph", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (!window) return 1;
  Uint32 colours[] = {0x0000AA, 0x00AAAA, 0xAA0000, 0x555555};
  unsigned next = 0;
  SDL_Surface *surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, colours[next++ % 4]);
  SDL_UpdateWindowSurface(window);
  for (SDL_Event event; SDL_WaitEventTimeout(&event, 60000);) {
    if (event.type == SDL_QUIT) break;
    if (event.type != SDL_KEYDOWN) continue;
    surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, NULL, colours[next++ % 4]);
    SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
