#pragma once
// Smooth shapes on any SDL renderer, the software one included: rounded rectangles, circles,
// rings and soft shadows are drawn as nine slices of a small anti-aliased disc texture (white,
// tinted when drawn), made once per radius and kept. All lengths here are output pixels.

#include <SDL.h>

#include <map>
#include <tuple>

#include "platform/object.h"
#include "platform/sdl/sdl_handles.h"

namespace dicedare {

class ShapePainter {
 public:
  explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A rectangle with corners rounded to `radius` (clamped to half the shorter side; a radius
  // of half a square's side makes a circle).
  void fill(const SDL_Rect& r, int radius, Color c);
  // The outline of the same shape, `width` pixels wide, inside the rectangle.
  void ring(const SDL_Rect& r, int radius, int width, Color c);
  // The soft shadow of that shape: half strength at its edge, fading over `blur` pixels each way.
  void shadow(const SDL_Rect& r, int radius, int blur, Color c);
  // A filled convex polygon (its points in order around it).
  void polygon(const SDL_FPoint* points, int count, Color c);
  // The backdrop of a scene: a gentle vertical gradient around `base` with a soft glow and
  // a scatter of faint confetti, made once per size and colour.
  void backdrop(const SDL_Rect& r, Color base);

  std::size_t textures() const { return discs_.size(); }

 private:
  enum class Profile { Fill, Ring, Shadow };
  // A disc of radius `radius` in a texture 2 * extent pixels square, centred.
  SDL_Texture* disc(Profile p, int radius, int param, int& extent);
  void nine_slice(SDL_Texture* t, int extent, const SDL_Rect& outer, Color c, bool centre);

  SDL_Renderer* renderer_;
  std::map<std::tuple<Profile, int, int>, std::pair<TexturePtr, int>> discs_;
  TexturePtr backdrop_;
  int backdrop_w_ = 0, backdrop_h_ = 0;
  Color backdrop_base_;
};

// Colour helpers shared by the drawing code.
Color mix(Color a, Color b, float t);  // t = 0: a, t = 1: b; alpha mixed too
Color lighten(Color c, float t);
Color darken(Color c, float t);
Color with_alpha(Color c, std::uint8_t a);
Color grey_out(Color c);  // the washed-out look of something that refuses taps

}  // namespace dicedare
