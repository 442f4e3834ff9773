// The baseline of bench/startup.sh: a bare SDL2 program that opens the game's window (same
// title, size, flags and renderer choice, made by the game's own code), opens Noto Sans by its
// path (no font lookup at all: the fastest a program can have its face), draws one line of
// text, presents one frame and exits.
//
//   build/bench/minimal_sdl [FONT_FILE]     # default: Debian's Noto Sans Regular

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/sdl/renderer_choice.h"

namespace {

// SDL_ttf reports through SDL's own error string, so this serves its failures too. The result is
// the exit status main returns.
int fail(const char* what) {
  std::fprintf(stderr, "minimal_sdl: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* font_file = argc > 1 ? argv[1] : DICEDARE_BARE_FONT;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL");
  SDL_Window* window =
      SDL_CreateWindow("Dice & Dare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return fail("window");
  std::string why;
  SDL_Renderer* renderer =
      dicedare::make_window_renderer(window, dicedare::RendererChoice::automatic, why);
  if (!renderer) return fail("renderer");
  if (TTF_Init() != 0) return fail("SDL_ttf");
  TTF_Font* font = TTF_OpenFont(font_file, 28);
  if (!font) return fail("font");

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0x1b, 0x14, 0x30, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Dice & Dare", SDL_Color{255, 255, 255, 255});
  if (!text) return fail("text");
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_Rect where{(1280 - text->w) / 2, (720 - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);

  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}
