/*
 * Reads PNG files into 32-bit surfaces and writes surfaces out as PNG files, with libpng doing the
 * coding and SDL holding the pixels. Both directions pick a libpng format whose byte order equals
 * the SDL format's, so rows pass between them without a copy of our own. Failures come back as a
 * null or false result with the reason in `error`.
 */
#include "platform/sdl/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace dicedare {

namespace {

// Larger than any image of the game; a damaged header must not make us allocate gigabytes.
constexpr png_uint_32 max_side = 16384;

// libpng's own words for what went wrong ("Read Error" when the file ends early).
std::string damaged(const png_image& image) {
  return std::string("the PNG is damaged or cut short (") +
         (image.message[0] ? image.message : "libpng gave no reason") + ")";
}

}  // namespace

SurfacePtr read_png(const std::string& path, std::string& error) {
  // The deleter closes the file on every return path below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = std::string("cannot open the file (") + std::strerror(errno) + ")";
    return nullptr;
  }
  // libpng says only "Read Error" for a file that is not a PNG at all; look first.
  png_byte signature[8];
  const std::size_t got = std::fread(signature, 1, sizeof signature, file.get());
  if (got == 0 && std::ferror(file.get())) {
    error = std::string("cannot read the file (") + std::strerror(errno) + ")";
    return nullptr;
  }
  if (got == 0) {
    error = "the file is empty";
    return nullptr;
  }
  // A file shorter than eight bytes cannot hold the signature, so the comparison runs only on a
  // full buffer.
  if (got < sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  // libpng reads the signature itself, so it must start from the first byte again.
  std::rewind(file.get());

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // When this call fails libpng has already released its state, so the branch needs no
  // png_image_free(). Once it succeeds, each early return has to free the image.
  if (!png_image_begin_read_from_stdio(&image, file.get())) {
    error = damaged(image);
    return nullptr;
  }
  // Checked after the header and before the surface is allocated. A side of 16384 passes and 16385
  // is refused; at four bytes a pixel the largest surface takes 1 GiB.
  if (image.width > max_side || image.height > max_side) {
    error = "the image is too large (" + std::to_string(image.width) + " x " +
            std::to_string(image.height) + ")";
    png_image_free(&image);
    return nullptr;
  }
  // Asking for BGRA makes libpng expand palette, grey and 16-bit images to the four bytes a pixel
  // that the surface holds.
  image.format = PNG_FORMAT_BGRA;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                    static_cast<int>(image.height), 32,
                                                    SDL_PIXELFORMAT_BGRA32));
  if (!surface) {
    error = std::string("no surface for the image: ") + SDL_GetError();
    png_image_free(&image);
    return nullptr;
  }
  // Surfaces made here need no locking (no RLE); the pitch is in bytes, as libpng counts 8-bit
  // components.
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    error = damaged(image);
    png_image_free(&image);
    return nullptr;
  }
  return surface;
}

bool write_png(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "no image to write";
    return false;
  }
  // A format without alpha is written with three bytes a pixel, so the file gets no alpha channel.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  const Uint32 want = alpha ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_BGR24;
  SurfacePtr converted;
  // `source` borrows either the caller's surface or the converted copy; `converted` owns the copy
  // and must outlive the write.
  SDL_Surface* source = surface;
  if (surface->format->format != want) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, want, 0));
    if (!converted) {
      error = std::string("cannot convert the image: ") + SDL_GetError();
      return false;
    }
    source = converted.get();
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source->w);
  image.height = static_cast<png_uint_32>(source->h);
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  // The caller's surface may be RLE-encoded, and its pixels are readable only while it is locked.
  if (SDL_LockSurface(source) != 0) {
    error = std::string("cannot read the image: ") + SDL_GetError();
    return false;
  }
  // The zero says that the pixels are 8-bit components already, which also lets the byte pitch
  // serve as the row stride.
  const int ok =
      png_image_write_to_file(&image, path.c_str(), 0, source->pixels, source->pitch, nullptr);
  // Unlocked before the result is tested, so a failed write does not leave the surface locked.
  SDL_UnlockSurface(source);
  if (!ok) {
    error = image.message[0] ? image.message : "libpng gave no reason";
    return false;
  }
  return true;
}

}  // namespace dicedare
