// The page's faces: files of the site, some loaded with the page and cut down to the characters
// texts commonly need, others fetched from the site's fonts/ folder when a text first needs one
// of their characters (fonts/on-demand.txt). The page has no fontconfig.

#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/font_source.h"
#include "platform/sdl/fonts.h"

namespace dicedare {

namespace {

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

}  // namespace

bool face_fetched_for(const FaceWanted& w, char32_t c) {
  return OnDemandList::get().offers(w.fetched_regular, c);
}

bool face_skipped(const FaceWanted&) {
  return false;
}

// A fetched face: found once the page has written its file; `pending` while it is on its way.
bool match_fetched_face(const FaceWanted& w, bool bold, std::string& file, bool& pending) {
  const char* name = bold && w.fetched_bold ? w.fetched_bold : w.fetched_regular;
  const std::string path = std::string("/fonts/") + name;
  if (::access(path.c_str(), R_OK) == 0) {
    file = path;
    return true;
  }
  pending = request_font(name);
  return false;
}

// The site ships the faces of the chain as files of its own, named after the family (blanks
// dropped), "-Bold" for the bold face. No character sets here: a face is opened to learn what
// it has.
bool match_face(std::span<const FaceWanted> chain, std::size_t place, bool bold, std::string& file,
                int& index, const CharRanges*& coverage) {
  const FaceWanted& w = chain[place];
  coverage = nullptr;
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

bool start_face_lookup(std::span<const FaceWanted>) {
  return true;
}

bool face_fetched(const FaceWanted& w) {
  return w.fetched_regular != nullptr;
}

TTF_Font* open_face(const std::string& file, int size, long index, std::string& bytes) {
  // Read whole and opened from memory: from the file every small read of FreeType is a call out
  // to the page's file system. The faces fetched for typed text are large and stay in their
  // files.
  if (read_whole_file(file, bytes, std::size_t{4} << 20))
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
      return TTF_OpenFontIndexRW(rw, 1, size, index);
  bytes.clear();
  return TTF_OpenFontIndex(file.c_str(), size, index);
}

bool take_arrived_fonts() {
  return take_fonts_arrived();
}

}  // namespace dicedare
