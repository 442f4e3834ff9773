// The baseline of bench/startup.sh: a bare SDL2 program that opens the game's window (same
// title, size, flags and renderer choice, made by the game's own code), finds Noto Sans through
// fontconfig as the game does, draws one line of text, presents one frame and exits.
//
//   build/bench/minimal_sdl

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "platform/sdl/renderer_choice.h"

namespace {

// Both outputs are written only on success, and index keeps the caller's value when the match
// carries no face index.
bool find_noto_sans(std::string& file, int& index) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans"));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("en"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's rules and then the defaults complete the pattern; fontconfig expects both
  // before a match.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  FcChar8* path = nullptr;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path;
  if (ok) {
    // The path belongs to the found pattern, so it is copied before that pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The low 16 bits select the face in a font collection, while the high bits name an instance
    // of a variable font: 0x20001 becomes 1.
    index &= 0xffff;
  }
  FcPatternDestroy(found);
  return ok;
}

// SDL_ttf reports through SDL's own error string, so this serves its failures too. The result is
// the exit status main returns.
int fail(const char* what) {
  std::fprintf(stderr, "minimal_sdl: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A texture takes its scale quality when created, so this must precede the text texture.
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
  std::string file;
  int index = 0;
  if (!find_noto_sans(file, index)) {
    std::fprintf(stderr, "minimal_sdl: fontconfig finds no Noto Sans\n");
    return 1;
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 28, index);
  if (!font) return fail("font");

  // Pumps the window's start-up events once and discards them, without waiting for more.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0x1b, 0x14, 0x30, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Dice & Dare", SDL_Color{255, 255, 255, 255});
  if (!text) return fail("text");
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  // Centres the text at its natural size: 200 x 40 pixels would land at 540, 340.
  SDL_Rect where{(1280 - text->w) / 2, (720 - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);

  // Dependants go first: the texture before its renderer, the font before SDL_ttf shuts down, and
  // the renderer before its window.
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}
