#include "platform/sdl/fonts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "platform/sdl/face_cache.h"
#include "platform/sdl/font_source.h"
#include "platform/utf8.h"

namespace dicedare {

namespace {

// The chain, best first. A face that fontconfig cannot find is replaced by its nearest match,
// which is dropped when it repeats a face already in the chain. Arabic and Hebrew come before
// DejaVu Sans, which has letters of both but not the forms that shaping joins them into; the
// colour emoji come before the symbol faces, which draw some emoji in outline only.
// On the web a face cut down for the page is followed by the whole face, fetched for the
// characters beyond the cut; the Arabic and Hebrew faces are fetched when a text has their
// letters. The CJK face comes in three cuts: the characters of the menu's own labels (the
// language button's "文"), loaded with the page; those of every text of the game, fetched for
// Chinese or Japanese; the whole face, fetched for typed texts. The emoji face is cut down to
// the game's texts and loaded with the page (the menu's sound button is one), and whole at the
// end of the chain. The desktop draws the game's texts from a cut of the CJK face too, made from
// the installed face, and keeps that face whole at the last of its places for typed text.
constexpr FaceWanted chain[] = {
    {"Noto Sans", "en"},
    {"Noto Sans", "en", false, "NotoSans-Whole-Regular.ttf", "NotoSans-Whole-Bold.ttf", true},
    {"Noto Sans Arabic", "ar", false, "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
    {"Noto Sans Hebrew", "he", false, "NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"},
    {"DejaVu Sans", ""},
    {"DejaVu Sans", "", false, "DejaVuSans-Whole-Regular.ttf", "DejaVuSans-Whole-Bold.ttf", true},
    {"Noto Color Emoji", "", true},
    {"Noto Sans Symbols2", ""},
    {"Noto Sans Symbols2", "", false, "NotoSansSymbols2-Whole-Regular.ttf", nullptr, true},
    {"Noto Sans Symbols", ""},
    {"Noto Sans Symbols", "", false, "NotoSansSymbols-Whole-Regular.ttf",
     "NotoSansSymbols-Whole-Bold.ttf", true},
    {"Noto Sans CJK TC", "zh-tw", false, nullptr, nullptr, false, true},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Texts-Regular.otf",
     "NotoSansCJKTC-Texts-Bold.otf", true},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Full.otf", nullptr, true},
    {"Noto Color Emoji", "", true, "NotoColorEmoji-Full.ttf", nullptr, true},
};

constexpr std::size_t chain_size = std::size(chain);

// Where each face of the chain is, looked up once for the whole run (every renderer's texts
// share it) when a text first needs the face; fontconfig starts with the first lookup.
class FaceLookup {
 public:
  struct Face {
    std::string file;
    int index = 0;
    bool known = false;                    // looked up
    bool found = false;                    // and found, not repeating a face before it
    const CharRanges* coverage = nullptr;  // null: unknown, the face is opened to find out
    bool pending = false;  // the page is fetching it (web): looked up again when asked
  };

  static FaceLookup& get() {
    static FaceLookup lookup;
    return lookup;
  }

  bool ready() {
    settle();
    return started_;
  }

  const Face& face(int face, bool bold) {
    settle();
    resolve_regular(face);
    return bold ? resolve_bold(face) : regular_[static_cast<std::size_t>(face)];
  }

 private:
  void settle() {
    if (!tried_) started_ = start_face_lookup(chain);
    tried_ = true;
  }

  // A face that fontconfig cannot find is replaced by its nearest match, which is dropped when
  // it repeats a face already in the chain: the faces before it must be known first.
  void resolve_regular(int face) {
    for (int i = 0; i <= face; ++i) {
      Face& f = regular_[static_cast<std::size_t>(i)];
      const FaceWanted& w = chain[static_cast<std::size_t>(i)];
      // A fetched face is asked for only when it is the one needed (its file is its own).
      if ((f.known && !f.pending) || (face_fetched(w) && i < face)) continue;
      f.known = true;
      f.pending = false;
      f.found = face_skipped(w)   ? false
                : face_fetched(w) ? match_fetched_face(w, false, f.file, f.pending)
                                  : match_face(chain, static_cast<std::size_t>(i), false, f.file,
                                               f.index, f.coverage);
      for (int j = 0; j < i && f.found; ++j) {
        const Face& before = regular_[static_cast<std::size_t>(j)];
        if (before.found && before.file == f.file && before.index == f.index) f.found = false;
      }
      if (i + 1 == static_cast<int>(chain_size) &&
          std::none_of(regular_.begin(), regular_.end(), [](const Face& r) { return r.found; }))
        std::cerr << "dicedare: warning: no font found; texts stay blank\n";
    }
  }

  const Face& resolve_bold(int face) {
    const Face& regular = regular_[static_cast<std::size_t>(face)];
    if (!regular.found) return regular;
    Face& b = bold_[static_cast<std::size_t>(face)];
    if (!b.known || b.pending) {
      b.known = b.found = true;
      b.pending = false;
      // Without a bold face of its own (or until it comes), the regular one stands in.
      const FaceWanted& w = chain[static_cast<std::size_t>(face)];
      if (!(face_fetched(w) ? match_fetched_face(w, true, b.file, b.pending)
                            : match_face(chain, static_cast<std::size_t>(face), true, b.file,
                                         b.index, b.coverage))) {
        b.file = regular.file;
        b.index = regular.index;
        b.coverage = regular.coverage;
      }
    }
    return b;
  }

  bool tried_ = false;    // to start fontconfig
  bool started_ = false;  // and it started
  std::array<Face, chain_size> regular_, bold_;
};

}  // namespace

FontLibrary::FontLibrary() = default;

int FontLibrary::faces() const {
  if (ready_ == Ready::unknown) {
    ready_ = FaceLookup::get().ready() ? Ready::yes : Ready::no;
    if (ready_ == Ready::no)
      std::cerr << "dicedare: warning: fontconfig could not start; texts stay blank\n";
  }
  return ready_ == Ready::yes ? static_cast<int>(chain_size) : 0;
}

TTF_Font* FontLibrary::font(int face, bool bold, int pixel_size) {
  if (face < 0 || face >= faces() || pixel_size <= 0) return nullptr;
  // One open font a face and weight, set to the size asked for: every open font costs its own
  // copy of the face's tables and its own shaping set-up.
  Open& o = open_[{face, bold}];
  if (!o.tried) {
    o.tried = true;
    const FaceLookup::Face& f = FaceLookup::get().face(face, bold);
    if (!f.found) return nullptr;
    // A bitmap face opens at its one strike (size index 0) and keeps it.
    const bool colour = chain[static_cast<std::size_t>(face)].colour;
    o.font.reset(open_face(f.file, colour ? 0 : pixel_size, f.index, o.bytes));
    if (colour) {
      o.size = pixel_size;
      if (o.font) return o.font.get();
    }
    if (!o.font)
      std::cerr << "dicedare: warning: cannot open the font " << f.file << ": " << TTF_GetError()
                << "\n";
    // Unhinted outlines: at the sizes the game draws, grey-level anti-aliasing looks as good,
    // and the advances then come straight from the font's metrics table instead of from
    // running every glyph's hinting program, which made measuring text for line breaks slow.
    else
      TTF_SetFontHinting(o.font.get(), TTF_HINTING_NONE);
    o.size = pixel_size;
  }
  if (!o.font) return nullptr;
  if (chain[static_cast<std::size_t>(face)].colour) return o.font.get();
  if (o.size != pixel_size) {
    if (TTF_SetFontSize(o.font.get(), pixel_size) != 0) return nullptr;
    o.size = pixel_size;
  }
  return o.font.get();
}

bool FontLibrary::colour(int face) const {
  return face >= 0 && face < faces() && chain[static_cast<std::size_t>(face)].colour;
}

float FontLibrary::scale(int face, int pixel_size) {
  if (!colour(face)) return 1.0f;
  TTF_Font* f = font(face, false, pixel_size);
  // The strike's em is about 0.85 of its height: an emoji stands as tall as a capital letter
  // and a bit, as in the text around it.
  const int height = f ? TTF_FontHeight(f) : 0;
  return height > 0 ? static_cast<float>(pixel_size) / (height * 0.85f) : 1.0f;
}

int FontLibrary::face_for(char32_t c, bool bold) {
  auto& known = coverage_[bold ? 1 : 0];
  auto it = known.find(c);
  if (it != known.end()) return it->second;
  int found = -1;
  // Pictographs (emoji, flags) go to the colour face first: DejaVu Sans draws some of them in
  // outline. The marks of the game below them (hearts, stars, notes) keep their text faces.
  const bool pictograph = c >= 0x1f000 && c <= 0x1faff;
  bool waiting = false;
  for (int pass = pictograph ? 0 : 1; pass < 2 && found < 0 && !waiting; ++pass)
    for (int face = 0; face < faces() && found < 0 && !waiting; ++face) {
      if (pass == 0 && !colour(face)) continue;
      const FaceWanted& w = chain[static_cast<std::size_t>(face)];
      // A face the page fetches is asked for only by the characters it is there for.
      if (face_skipped(w) || (face_fetched(w) && !face_fetched_for(w, c))) continue;
      // A face whose character set lacks it is passed over unopened (most faces of the chain,
      // for a Han character). Any size will do: the glyphs a face has do not depend on it.
      const CharRanges* has = FaceLookup::get().face(face, bold).coverage;
      if (has && !has->has(c)) continue;
      const Open& o = open_[{face, bold}];
      TTF_Font* probe = o.tried ? o.font.get() : font(face, bold, 16);
      if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) found = face;
      // A face on its way may have the glyph: the faces after it are not asked for (the whole
      // CJK face is fetched only for what the cut-down one lacks).
      else if (pending(face, bold))
        waiting = true;
    }
  known.emplace(c, found);
  return found;
}

bool FontLibrary::pending(int face, bool bold) {
  const FaceLookup::Face& regular = FaceLookup::get().face(face, false);
  if (regular.pending) return true;
  return bold && regular.found && FaceLookup::get().face(face, true).pending;
}

bool FontLibrary::has_all_glyphs(std::string_view utf8) {
  if (!utf8_valid(utf8)) return false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = utf8_decode(utf8, pos);
    if (!needs_no_glyph(c) && (face_for(c, false) < 0 || face_for(c, true) < 0)) return false;
  }
  return true;
}

std::string FontLibrary::describe() {
  std::string out;
  for (int face = 0; face < faces(); ++face)
    if (const FaceLookup::Face& f = FaceLookup::get().face(face, false); f.found)
      out += (out.empty() ? "" : ", ") + f.file;
  return out;
}

}  // namespace dicedare
