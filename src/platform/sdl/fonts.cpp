#include "platform/sdl/fonts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include "platform/files.h"
#else
#include <fontconfig/fontconfig.h>

#include "platform/sdl/face_cache.h"
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "platform/utf8.h"

namespace dicedare {

namespace {

struct Wanted {
  const char* family;
  const char* lang;     // empty: any
  bool colour = false;  // a colour bitmap face, drawn in its own colours at its fixed size
  // The web build loads some faces with the page, most of them cut down to the characters
  // that texts commonly need; these it fetches from the site's fonts/ folder when a text first
  // needs one of the characters the site lists for them (fonts/on-demand.txt): the files of the
  // regular and the bold weight (none: the regular serves for both).
  const char* fetched_regular = nullptr;
  const char* fetched_bold = nullptr;
  // A place of the web build's chain only: on the desktop the face before it is whole.
  bool web_only = false;
};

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
// end of the chain.
constexpr Wanted chain[] = {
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
    {"Noto Sans CJK TC", "zh-tw"},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Texts-Regular.otf",
     "NotoSansCJKTC-Texts-Bold.otf", true},
    {"Noto Sans CJK TC", "zh-tw", false, "NotoSansCJKTC-Full.otf", nullptr, true},
    {"Noto Color Emoji", "", true, "NotoColorEmoji-Full.ttf", nullptr, true},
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

// What each face the page fetches is fetched for, from the site's list: a line a file, its name
// and then runs of characters "first-last" in hex.
class OnDemandList {
 public:
  static const OnDemandList& get() {
    static const OnDemandList list("/fonts/on-demand.txt");
    return list;
  }

  bool offers(const char* file, char32_t c) const {
    auto it = runs_.find(file);
    if (it == runs_.end()) return false;
    const std::vector<Run>& runs = it->second;
    auto after = std::upper_bound(runs.begin(), runs.end(), c,
                                  [](char32_t v, const Run& r) { return v < r.first; });
    return after != runs.begin() && c <= std::prev(after)->last;
  }

 private:
  struct Run {
    char32_t first, last;
  };

  explicit OnDemandList(const char* path) {
    std::string text;
    if (!read_whole_file(path, text))
      std::cerr << "dicedare: warning: no list of the faces fetched on demand (" << path
                << "): texts show only what the faces of the page have\n";
    for (std::string_view rest = text; !rest.empty();) {
      std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(std::min(line.size() + 1, rest.size()));
      const std::string_view name = take_word(line);
      if (name.empty()) continue;
      std::vector<Run>& runs = runs_[std::string(name)];
      for (std::string_view run = take_word(line); !run.empty(); run = take_word(line)) {
        const char* end = run.data() + run.size();
        std::uint32_t first = 0, last = 0;
        auto a = std::from_chars(run.data(), end, first, 16);
        if (a.ec != std::errc() || a.ptr == end || *a.ptr != '-') continue;
        auto b = std::from_chars(a.ptr + 1, end, last, 16);
        if (b.ec == std::errc() && b.ptr == end && first <= last)
          runs.push_back({char32_t(first), char32_t(last)});
      }
      std::sort(runs.begin(), runs.end(),
                [](const Run& x, const Run& y) { return x.first < y.first; });
    }
  }

  // The next word of `line`, taken off its front with the blanks before it; empty at its end.
  static std::string_view take_word(std::string_view& line) {
    line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
    const std::string_view word = line.substr(0, line.find_first_of(" \t\r"));
    line.remove_prefix(word.size());
    return word;
  }

  std::map<std::string, std::vector<Run>, std::less<>> runs_;
};

bool fetched_for(const Wanted& w, char32_t c) {
  return OnDemandList::get().offers(w.fetched_regular, c);
}

bool skipped(const Wanted&) {
  return false;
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
bool match_fetched(const Wanted&, bool, std::string&, bool&) {
  return false;  // the desktop finds every face through fontconfig
}

bool fetched_for(const Wanted&, char32_t) {
  return false;
}

// The web build's places of the chain for the whole faces are left empty, unlooked-for.
bool skipped(const Wanted& w) {
  return w.web_only;
}

// The characters fontconfig's cache lists for a face, from its character map: a face whose set
// lacks a character need not be opened to learn that it has no glyph for it. Null: unknown.
using Coverage = const CharRanges*;

bool covers(Coverage c, char32_t ch) {
  return !c || c->has(ch);
}

CharRanges ranges_of(const FcCharSet* set) {
  CharRanges out;
  FcChar32 map[FC_CHARSET_MAP_SIZE];
  FcChar32 next = 0;
  for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
       base = FcCharSetNextPage(set, map, &next))
    for (FcChar32 word = 0; word < FC_CHARSET_MAP_SIZE; ++word)
      // Each run of set bits is one range (joined to the one before when they touch).
      for (FcChar32 bits = map[word]; bits != 0;) {
        const int first = __builtin_ctz(bits);
        const FcChar32 rest = ~(bits >> first);
        const int length = rest == 0 ? 32 - first : __builtin_ctz(rest);
        const char32_t c = base + word * 32 + static_cast<FcChar32>(first);
        out.append(c, c + static_cast<char32_t>(length) - 1);
        bits = length + first >= 32 ? 0 : bits & (~FcChar32{0} << (first + length));
      }
  return out;
}

CachedFace fontconfig_match(const Wanted& w, bool bold) {
  CachedFace out;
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
  if (!found) return out;
  FcChar8* path = nullptr;
  int face_index = 0;
  if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) {
    out.found = true;
    out.file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &face_index);
    out.index = face_index & 0xffff;  // the high bits name an instance of a variable font
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(found, FC_CHARSET, 0, &set) == FcResultMatch && set) {
      out.coverage_known = true;
      out.coverage = ranges_of(set);
    }
  }
  FcPatternDestroy(found);
  return out;
}

// What the lookups depend on besides the files fontconfig reads: its version, the variables
// that steer it (where its configuration and the user's fonts are, the language), the chain.
std::string lookup_key() {
  std::string key = "fontconfig " + std::to_string(FcGetVersion()) + "\n";
  for (const char* name :
       {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE",
        "LANG", "LANGUAGE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const char* value = std::getenv(name);
    key += std::string(name) + (value ? std::string("=") + value : std::string(" unset")) + "\n";
  }
  for (const Wanted& w : chain)
    key += std::string("face ") + w.family + "|" + w.lang + (w.colour ? "|colour" : "") + "\n";
  return key;
}

// The files and folders whose change may change a lookup: every configuration file fontconfig
// read and its folder (a file added beside it), the user's configuration places (even while
// missing), and every font folder. Each face file found is added after the lookups.
std::vector<std::pair<std::string, FileStamp>> watched_files() {
  std::vector<std::string> paths;
  const auto add_list = [&](FcStrList* list) {
    if (!list) return;
    while (FcChar8* s = FcStrListNext(list)) paths.emplace_back(reinterpret_cast<char*>(s));
    FcStrListDone(list);
  };
  add_list(FcConfigGetConfigFiles(nullptr));
  const std::size_t files = paths.size();
  for (std::size_t i = 0; i < files; ++i)
    if (const std::size_t slash = paths[i].rfind('/'); slash != std::string::npos && slash > 0)
      paths.push_back(paths[i].substr(0, slash));
  add_list(FcConfigGetConfigDirs(nullptr));
  add_list(FcConfigGetFontDirs(nullptr));
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string config_home = config && *config ? config
                                  : home && *home   ? std::string(home) + "/.config"
                                                    : "";
  if (!config_home.empty())
    for (const char* place : {"/fontconfig", "/fontconfig/conf.d", "/fontconfig/fonts.conf"})
      paths.push_back(config_home + place);
  if (home && *home)
    for (const char* place : {"/.fonts.conf", "/.fonts.conf.d"})
      paths.push_back(std::string(home) + place);
  std::vector<std::pair<std::string, FileStamp>> out;
  for (const std::string& p : paths)
    if (std::none_of(out.begin(), out.end(), [&](const auto& w) { return w.first == p; }))
      out.emplace_back(p, stamp_of(p));
  return out;
}

// The lookups of the whole chain, regular and bold, for the run: read from the cache when it
// holds, else made with fontconfig (started only then) and written to the cache for the next
// run.
class DesktopFaces {
 public:
  static DesktopFaces& get() {
    static DesktopFaces faces;
    return faces;
  }

  bool start() {
    const std::string path = face_cache_path();
    const std::string key = lookup_key();
    if (read_face_cache(path, key, std::size(chain) * 2, faces_)) return true;
    if (!FcInit()) return false;
    auto watched = watched_files();
    faces_.clear();
    for (const Wanted& w : chain)
      for (bool bold : {false, true}) {
        // The web's extra cuts of a face ask fontconfig what an earlier place asked already.
        const Wanted* same = std::find_if(chain, &w, [&](const Wanted& before) {
          return std::string_view(before.family) == w.family &&
                 std::string_view(before.lang) == w.lang && before.colour == w.colour;
        });
        faces_.push_back(same != &w ? faces_[static_cast<std::size_t>(same - chain) * 2 + bold]
                                    : fontconfig_match(w, bold));
        const std::string& file = faces_.back().file;
        if (faces_.back().found && std::none_of(watched.begin(), watched.end(),
                                                [&](const auto& x) { return x.first == file; }))
          watched.emplace_back(file, stamp_of(file));
      }
    write_face_cache(path, key, watched, faces_);
    return true;
  }

  const CachedFace& face(const Wanted& w, bool bold) const {
    return faces_[static_cast<std::size_t>(&w - chain) * 2 + (bold ? 1 : 0)];
  }

 private:
  std::vector<CachedFace> faces_;
};

bool start_lookup() {
  return DesktopFaces::get().start();
}

bool match(const Wanted& w, bool bold, std::string& file, int& index, Coverage& coverage) {
  const CachedFace& f = DesktopFaces::get().face(w, bold);
  if (!f.found) return false;
  file = f.file;
  index = f.index;
  coverage = f.coverage_known ? &f.coverage : nullptr;
  return true;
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
      f.found = skipped(w)   ? false
                : fetched(w) ? match_fetched(w, false, f.file, f.pending)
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

// Opens a face file at `size`. In the page a face is read whole and opened from memory: from
// the file every small read of FreeType is a call out to the page's file system. The faces
// fetched for typed text are large and stay in their files.
TTF_Font* open_font(const std::string& file, int size, long index, std::string& bytes) {
#ifdef __EMSCRIPTEN__
  if (read_whole_file(file, bytes, std::size_t{4} << 20))
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
      return TTF_OpenFontIndexRW(rw, 1, size, index);
  bytes.clear();
#else
  (void)bytes;
#endif
  return TTF_OpenFontIndex(file.c_str(), size, index);
}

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
    o.font.reset(open_font(f.file, colour ? 0 : pixel_size, f.index, o.bytes));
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
      if (skipped(w) || (fetched(w) && !fetched_for(w, c))) continue;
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
