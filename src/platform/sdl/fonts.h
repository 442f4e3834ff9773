#pragma once
// The faces that the game's texts are drawn with, found through fontconfig: Noto Sans for
// Latin, Greek and Cyrillic; Noto Sans Arabic and Noto Sans Hebrew for typed dares in those
// scripts; DejaVu Sans and the Noto symbol faces for the marks of the game (hearts, stars,
// notes, arrows), which Noto Sans lacks; Noto Color Emoji; Noto Sans CJK TC, matched for
// Traditional Chinese so that Han characters take their Taiwanese forms, for Han and kana. The
// CJK face comes last because opening it costs megabytes of tables: a screen with no Chinese
// text on it never opens it. SDL2_ttf draws with one face at a time and has no fallback, so
// each character goes to the first face of this chain that has a glyph for it. On the desktop
// where each face is, and which characters it has, is kept between runs (face_cache.h), so that
// a start needs fontconfig only after the fonts or their configuration changed.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace dicedare {

// SDL2_ttf in use for as long as this lives (TTF_Init counts its callers).
struct TtfSession {
  TtfSession() : ok(TTF_Init() == 0) {}
  ~TtfSession() {
    if (ok) TTF_Quit();
  }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
  bool ok;
};

class FontLibrary {
 public:
  // Each face is looked up (once for the whole run) and opened when it is first needed.
  // TTF_Init must have been called and stay in effect while this lives.
  FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Number of places in the chain; the same for regular and bold. A place whose face is
  // missing, or repeats one before it, has no font.
  int faces() const;
  // Index of the first face that has a glyph for the character; -1 when none has one.
  int face_for(char32_t c, bool bold);
  // The face set to a pixel size (opened on first use); null when it is missing or its file
  // cannot be read. The font is shared by all sizes: it keeps that size until the next call for
  // the same face.
  TTF_Font* font(int face, bool bold, int pixel_size);
  // A colour bitmap face (the emoji): its glyphs come in their own colours, at the face's one
  // size, and are scaled to the text around them.
  bool colour(int face) const;
  // How much a face's glyphs are scaled to stand at `pixel_size`: 1 but for colour faces.
  float scale(int face, int pixel_size);
  // Every character of the text (spaces and control characters aside) has a glyph in the chain.
  bool has_all_glyphs(std::string_view utf8);
  // File of each face, for messages.
  std::string describe();

 private:
  enum class Ready { unknown, yes, no };
  mutable Ready ready_ =
      Ready::unknown;  // fontconfig started: learnt when a face is first asked for
  // The face, or the weight asked for, is on its way from the page.
  bool pending(int face, bool bold);
  struct Open {
    std::string bytes;  // the face file, where the font is opened from memory
    FontPtr font;
    int size = 0;
    bool tried = false;
  };
  std::map<std::pair<int, bool>, Open> open_;
  std::unordered_map<char32_t, int> coverage_[2];
};

// The web page has fetched a face that a text asked for since the last call: the texts are to
// be laid out anew with a new FontLibrary, which finds it. Always false on the desktop.
bool take_arrived_fonts();

// Characters that need no glyph of their own: controls and the ordinary space.
inline bool needs_no_glyph(char32_t c) {
  return c <= 0x20 || c == 0x7f;
}

}  // namespace dicedare
