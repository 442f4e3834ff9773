/*
 * Reads a window's pixels back from the X server and spoils them there, going through the X
 * display and window that SDL itself uses. Under another video driver the read gives an empty
 * vector and the expose does nothing.
 */
#include "sdl/x_screen.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dicedare::xtest {

namespace {
bool x11_of(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads this version to know the struct's layout, so it must be filled in before the query.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

std::vector<std::uint32_t> window_pixels(SDL_Window* window, int& w, int& h) {
  std::vector<std::uint32_t> out;
  SDL_SysWMinfo info;
  if (!x11_of(window, info)) return out;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0,
                            static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return out;
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      // The mask drops the unused top byte: 0xff123456 becomes 0x123456.
      for (int x = 0; x < w; ++x) out.push_back(row[x] & 0xffffffu);
    } else {
      for (int x = 0; x < w; ++x)
        out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
    }
  }
  // Frees the pixel data along with the image, so the copy must be finished by now.
  XDestroyImage(image);
  return out;
}

void expose(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_of(window, info)) return;
  // A window of another colour mapped over it and taken away again: the X server keeps no copy
  // of what it covered, which stays as the cover left it until the game draws it again.
  Display* d = info.info.x11.display;
  XWindowAttributes at{};
  XGetWindowAttributes(d, info.info.x11.window, &at);
  Window root_child = 0;
  int x = 0, y = 0;
  // The cover is a child of the root window, so it needs the window's corner in root coordinates.
  XTranslateCoordinates(d, info.info.x11.window, at.root, 0, 0, &x, &y, &root_child);
  XSetWindowAttributes cover{};
  cover.background_pixel = 0xff00ff;
  // Keeps the window manager from moving or framing the cover.
  cover.override_redirect = True;
  const Window w = XCreateWindow(d, at.root, x, y, static_cast<unsigned>(at.width),
                                 static_cast<unsigned>(at.height), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWOverrideRedirect, &cover);
  XMapRaised(d, w);
  XSync(d, False);
  XUnmapWindow(d, w);
  XDestroyWindow(d, w);
  // On return the server has handled the removal.
  XSync(d, False);
}

}  // namespace dicedare::xtest
