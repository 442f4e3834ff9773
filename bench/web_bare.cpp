// The baseline of the browser benchmarks: a bare SDL2 page built the same way as the game
// (same libraries, flags and frame wait): one window, one line of text, two frames.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, next_animation_frame, (), {
  if (!Module["firstFrameAt"]) Module["firstFrameAt"] = performance.now();
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  TTF_Font* font = TTF_OpenFont("/fonts/NotoSans-Regular.ttf", 36);
  if (!window || !renderer || !font) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Dice & Dare", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  const SDL_Rect where{100, 100, text->w, text->h};
  for (int frame = 0; frame < 2; ++frame) {
    SDL_SetRenderDrawColor(renderer, 20, 16, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    next_animation_frame();
  }
  return 0;
}
