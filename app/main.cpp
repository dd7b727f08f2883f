// driftwink: opens the game window and runs frames until it is closed.
#include <SDL.h>

#include <cstdio>

#include "engine/runtime/Runtime.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "driftwink: cannot start video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Driftwink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "driftwink: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  engine::Runtime runtime;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!runtime.QuitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) runtime.NotifyQuit();
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    runtime.Frame(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 12, 20, 48, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    SDL_Delay(1);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
