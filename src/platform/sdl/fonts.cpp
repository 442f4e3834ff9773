#include "platform/sdl/fonts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <array>
#include <iostream>
#include <iterator>

#include "platform/utf8.h"

namespace dicedare {

namespace {

// Characters of the faces the page fetches only when a text needs them.
bool han_or_kana(char32_t c) {
  return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) ||
         (c >= 0xa960 && c <= 0xa97f) || (c >= 0xac00 && c <= 0xd7ff) ||
         (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) ||
         (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

bool emoji(char32_t c) {
  return c == 0xa9 || c == 0xae || (c >= 0x2000 && c <= 0x2bff) || (c >= 0xfe00 && c <= 0xfe0f) ||
         (c >= 0x1f000 && c <= 0x1faff) || (c >= 0xe0020 && c <= 0xe007f);
}

struct Wanted {
  const char* family;
  const char* lang;     // empty: any
  bool colour = false;  // a colour bitmap face, drawn in its own colours at its fixed size
  // The web build loads most faces with the page; these it fetches from the site's fonts/
  // folder when a text first needs one of `fetched_for`'s characters: the files of the regular
  // and the bold weight (none: the regular serves for both).
  const char* fetched_regular = nullptr;
  const char* fetched_bold = nullptr;
  bool (*fetched_for)(char32_t) = nullptr;
};

// The chain, best first. A face that fontconfig cannot find is replaced by its nearest match,
// which is dropped when it repeats a face already in the chain. Arabic and Hebrew come before
// DejaVu Sans, which has letters of both but not the forms that shaping joins them into; the
// colour emoji come before the symbol faces, which draw some emoji in outline only.
// On the web the CJK face comes in three cuts: the characters of the menu's own labels (the
// language button's "文"), loaded with the page; those of every text of the game, fetched for
// Chinese or Japanese; the whole face, fetched for typed texts. The emoji face is cut down to
// the game's texts and loaded with the page (the menu's sound button is one), and whole at
// the end of the chain (on the desktop they repeat the faces before
// them and drop out).
constexpr Wanted chain[] = {
    {"Noto Sans", "en"},
    {"Noto Sans Arabic", "ar"},
    {"Noto Sans Hebrew", "he"},
    {"DejaVu Sans", ""},
    {"Noto Color Emoji", "", true},
    {"Noto Sans Symbols2", ""},
    {"Noto Sans Symbols", ""},
    {"Noto Sans CJK TC", "zh-tw"},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Texts-Regular.otf",
     "NotoSansCJKTC-Texts-Bold.otf", han_or_kana},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Full.otf", nullptr, han_or_kana},
    {"Noto Color Emoji", "", true, "NotoColorEmoji-Full.ttf", nullptr, emoji},
};

#ifdef __EMSCRIPTEN__
// clang-format off
// Asks the page for a face of the site's fonts/ folder, once: true while it is on its way,
// false when it could not be had. The page writes it to /fonts and tells the frame loop,
// which then lays the texts out anew (take_arrived_fonts()).
EM_JS(bool, request_font, (const char* name), {
  var file = UTF8ToString(name);
  var fonts = Module["fontRequests"] = Module["fontRequests"] || {};
  if (fonts[file] === undefined) {
    fonts[file] = "fetching";
    fetch("fonts/" + file).then(function(r) {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.arrayBuffer();
    }).then(function(data) {
      FS.writeFile("/fonts/" + file, new Uint8Array(data));
      fonts[file] = "here";
    }, function(e) {
      console.warn("dicedare: cannot fetch the font " + file + ": " + e);
      fonts[file] = "failed";
    }).then(function() {
      Module["fontsArrived"] = true;
      if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"]();  // the loop may be asleep
    });
  }
  return fonts[file] === "fetching";
});
EM_JS(bool, take_fonts_arrived, (), {
  var arrived = !!Module["fontsArrived"];
  Module["fontsArrived"] = false;
  return arrived;
});
// clang-format on

// The web build has no fontconfig: the site ships the faces of the chain as files of its own,
// named after the family (blanks dropped), "-Bold" for the bold face.
bool start_lookup() {
  return true;
}

// A fetched face: found once the page has written its file; `pending` while it is on its way.
bool match_fetched(const Wanted& w, bool bold, std::string& file, bool& pending) {
  const char* name = bold && w.fetched_bold ? w.fetched_bold : w.fetched_regular;
  const std::string path = std::string("/fonts/") + name;
  if (::access(path.c_str(), R_OK) == 0) {
    file = path;
    return true;
  }
  pending = request_font(name);
  return false;
}

using Coverage = void*;  // no character sets here: a face is opened to learn what it has

bool covers(Coverage, char32_t) {
  return true;
}

bool match(const Wanted& w, bool bold, std::string& file, int& index, Coverage&) {
  std::string name;
  for (const char* c = w.family; *c; ++c)
    if (*c != ' ') name += *c;
  for (const char* weight : {bold ? "-Bold" : "-Regular", "-Regular"}) {
    for (const char* ext : {".ttf", ".otf"}) {
      std::string path = "/fonts/" + name + weight + ext;
      if (::access(path.c_str(), R_OK) == 0) {
        file = path;
        index = 0;
        return true;
      }
    }
  }
  return false;
}
#else
bool start_lookup() {
  return FcInit();
}

bool match_fetched(const Wanted&, bool, std::string&, bool&) {
  return false;  // the desktop finds every face through fontconfig
}

// The characters fontconfig's cache lists for a face, from its character map: a face whose set
// lacks a character need not be opened to learn that it has no glyph for it.
using Coverage = FcCharSet*;

bool covers(Coverage c, char32_t ch) {
  return !c || FcCharSetHasChar(c, static_cast<FcChar32>(ch));
}

bool match(const Wanted& w, bool bold, std::string& file, int& index, Coverage& coverage) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
  if (*w.lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(w.lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // The colour emoji are bitmaps of one size.
  if (w.colour)
    FcPatternAddBool(pattern, FC_COLOR, FcTrue);
  else
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  FcChar8* path = nullptr;
  int face_index = 0;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path;
  if (ok) {
    file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &face_index);
    index = face_index & 0xffff;  // the high bits name an instance of a variable font
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(found, FC_CHARSET, 0, &set) == FcResultMatch && set)
      coverage = FcCharSetCopy(set);
  }
  FcPatternDestroy(found);
  return ok;
}
#endif

// Whether the page fetches the face when it is needed rather than loading it with the page.
bool fetched(const Wanted& w) {
#ifdef __EMSCRIPTEN__
  return w.fetched_regular != nullptr;
#else
  (void)w;
  return false;
#endif
}

constexpr std::size_t chain_size = std::size(chain);

// Where each face of the chain is, looked up once for the whole run (every renderer's texts
// share it) when a text first needs the face; fontconfig starts with the first lookup.
class FaceLookup {
 public:
  struct Face {
    std::string file;
    int index = 0;
    bool known = false;           // looked up
    bool found = false;           // and found, not repeating a face before it
    Coverage coverage = nullptr;  // null: unknown, the face is opened to find out
    bool pending = false;         // the page is fetching it (web): looked up again when asked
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
    if (!tried_) started_ = start_lookup();
    tried_ = true;
  }

  // A face that fontconfig cannot find is replaced by its nearest match, which is dropped when
  // it repeats a face already in the chain: the faces before it must be known first.
  void resolve_regular(int face) {
    for (int i = 0; i <= face; ++i) {
      Face& f = regular_[static_cast<std::size_t>(i)];
      const Wanted& w = chain[static_cast<std::size_t>(i)];
      // A fetched face is asked for only when it is the one needed (its file is its own).
      if ((f.known && !f.pending) || (fetched(w) && i < face)) continue;
      f.known = true;
      f.pending = false;
      f.found = fetched(w) ? match_fetched(w, false, f.file, f.pending)
                           : match(w, false, f.file, f.index, f.coverage);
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
      const Wanted& w = chain[static_cast<std::size_t>(face)];
      if (!(fetched(w) ? match_fetched(w, true, b.file, b.pending)
                       : match(w, true, b.file, b.index, b.coverage))) {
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

bool take_arrived_fonts() {
#ifdef __EMSCRIPTEN__
  return take_fonts_arrived();
#else
  return false;
#endif
}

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
    o.font.reset(TTF_OpenFontIndex(f.file.c_str(), colour ? 0 : pixel_size, f.index));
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
      const Wanted& w = chain[static_cast<std::size_t>(face)];
      // A face the page fetches is asked for only by the characters it is there for.
      if (fetched(w) && !w.fetched_for(c)) continue;
      // A face whose character set lacks it is passed over unopened (most faces of the chain,
      // for a Han character). Any size will do: the glyphs a face has do not depend on it.
      if (!covers(FaceLookup::get().face(face, bold).coverage, c)) continue;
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
