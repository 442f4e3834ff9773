// The desktop's faces, found through fontconfig. What each lookup found, and the characters of
// each face from fontconfig's character sets, is kept between runs (face_cache.h), so that a
// start needs fontconfig only after the fonts or their configuration changed.

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "generated/text_characters.h"
#include "platform/sdl/desktop/face_cut.h"
#include "platform/sdl/face_cache.h"
#include "platform/sdl/font_source.h"
#include "platform/sdl/fonts.h"

namespace dicedare {

namespace {

std::span<const FaceWanted> chain;  // the chain the run looks up, from start_face_lookup()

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

CachedFace fontconfig_match(const FaceWanted& w, bool bold) {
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
  for (const FaceWanted& w : chain)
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
    for (const FaceWanted& w : chain)
      for (bool bold : {false, true}) {
        // The web's extra cuts of a face ask fontconfig what an earlier place asked already.
        const FaceWanted* same = std::find_if(chain.data(), &w, [&](const FaceWanted& before) {
          return std::string_view(before.family) == w.family &&
                 std::string_view(before.lang) == w.lang && before.colour == w.colour;
        });
        faces_.push_back(same != &w
                             ? faces_[static_cast<std::size_t>(same - chain.data()) * 2 + bold]
                             : fontconfig_match(w, bold));
        const std::string& file = faces_.back().file;
        if (faces_.back().found && std::none_of(watched.begin(), watched.end(),
                                                [&](const auto& x) { return x.first == file; }))
          watched.emplace_back(file, stamp_of(file));
      }
    write_face_cache(path, key, watched, faces_);
    return true;
  }

  const CachedFace& face(const FaceWanted& w, bool bold) const {
    return faces_[static_cast<std::size_t>(&w - chain.data()) * 2 + (bold ? 1 : 0)];
  }

  // The cut of the face found for `w` to the game's own texts. Both weights are cut, or neither
  // is used: a bold cut still missing must not leave the regular cut to stand in for it.
  const CachedFace& cut(const FaceWanted& w, bool bold) {
    const std::size_t place = static_cast<std::size_t>(&w - chain.data()) * 2;
    if (cuts_.empty()) cuts_.resize(faces_.size());
    if (!cuts_[place].tried) prepare_cuts(place);
    return cuts_[place + (bold ? 1 : 0)].face;
  }

  ~DesktopFaces() {
    for (std::thread& t : cutting_) t.join();
  }

 private:
  struct Cut {
    bool tried = false;
    CachedFace face;
    std::string path;
  };

  void prepare_cuts(std::size_t place) {
    const std::string cache = face_cache_path();
    const std::size_t slash = cache.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : cache.substr(0, slash);
    bool all_there = true;
    for (std::size_t i = place; i < place + 2; ++i) {
      Cut& c = cuts_[i];
      c.tried = true;
      const CachedFace& whole = faces_[i];
      if (!whole.found) continue;
      // What of the texts' characters the face has: those the cut holds.
      for (const auto& [first, last] : tables::text_characters)
        for (char32_t ch = first; ch <= last; ++ch)
          if (!whole.coverage_known || whole.coverage.has(ch)) c.face.coverage.append(ch, ch);
      c.path = face_cut_path(folder, whole.file, whole.index, c.face.coverage);
      if (c.path.empty() || !stamp_of(c.path).exists) all_there = false;
    }
    struct Job {
      std::string file;
      int index;
      CharRanges chars;
    };
    std::vector<Job> jobs;
    for (std::size_t i = place; i < place + 2; ++i) {
      Cut& c = cuts_[i];
      if (!faces_[i].found || c.path.empty()) continue;
      if (all_there) {
        c.face.file = c.path;
        c.face.found = c.face.coverage_known = true;
      } else if (!stamp_of(c.path).exists) {
        jobs.push_back({faces_[i].file, faces_[i].index, c.face.coverage});
      }
    }
    // Made on a thread for the next start (this one draws from the whole face, as it would
    // have), one after the other: making one reads much of its whole face, which the first
    // frame need not wait for, and two at once would hold both in memory.
    if (!jobs.empty())
      cutting_.emplace_back([folder, jobs = std::move(jobs)] {
        for (const Job& j : jobs) face_cut(folder, j.file, j.index, j.chars);
      });
  }

  std::vector<CachedFace> faces_;
  std::vector<Cut> cuts_;
  std::vector<std::thread> cutting_;  // cuts being made
};

// Whether the place holds the whole face of a family whose earlier place the desktop cuts.
bool whole_after_cut(const FaceWanted& w) {
  const auto same_family = [&](const FaceWanted& other) {
    return std::string_view(other.family) == w.family && std::string_view(other.lang) == w.lang;
  };
  const FaceWanted* first = &chain.front();
  const FaceWanted* here = &w;
  if (std::any_of(here + 1, chain.data() + chain.size(), same_family)) return false;
  return std::any_of(first, here, [&](const FaceWanted& before) {
    return before.cut_on_desktop && same_family(before);
  });
}

}  // namespace

bool start_face_lookup(std::span<const FaceWanted> wanted) {
  chain = wanted;
  return DesktopFaces::get().start();
}

bool match_face(std::span<const FaceWanted>, std::size_t place, bool bold, std::string& file,
                int& index, const CharRanges*& coverage) {
  const FaceWanted& w = chain[place];
  const CachedFace& f =
      w.cut_on_desktop ? DesktopFaces::get().cut(w, bold) : DesktopFaces::get().face(w, bold);
  if (!f.found) return false;
  file = f.file;
  index = f.index;
  coverage = f.coverage_known ? &f.coverage : nullptr;
  return true;
}

bool face_skipped(const FaceWanted& w) {
  // The page's extra cuts of a face that the desktop has whole, but for the whole face after
  // a cut of the desktop's own.
  return w.web_only && !whole_after_cut(w);
}

bool face_fetched(const FaceWanted&) {
  return false;  // the desktop finds every face through fontconfig
}

bool face_fetched_for(const FaceWanted&, char32_t) {
  return false;
}

bool match_fetched_face(const FaceWanted&, bool, std::string&, bool&) {
  return false;
}

TTF_Font* open_face(const std::string& file, int size, long index, std::string&) {
  return TTF_OpenFontIndex(file.c_str(), size, index);
}

bool take_arrived_fonts() {
  return false;
}

}  // namespace dicedare
