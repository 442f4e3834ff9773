#include "platform/sdl/fonts.h"

#include <fontconfig/fontconfig.h>

#include <iostream>
#include <set>

#include "platform/utf8.h"

namespace dicedare {

namespace {

struct Wanted {
  const char* family;
  const char* lang;  // empty: any
};

// The chain, best first. A face that fontconfig cannot find is replaced by its nearest match,
// which is dropped when it repeats a face already in the chain.
constexpr Wanted chain[] = {
    {"Noto Sans", "en"},       {"Noto Sans CJK TC", "zh-tw"}, {"Noto Sans Symbols2", ""},
    {"Noto Sans Symbols", ""}, {"DejaVu Sans", ""},
};

bool match(const Wanted& w, bool bold, std::string& file, int& index) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
  if (*w.lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(w.lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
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
  }
  FcPatternDestroy(found);
  return ok;
}

}  // namespace

FontLibrary::FontLibrary() {
  if (!FcInit()) {
    std::cerr << "dicedare: warning: fontconfig could not start; texts stay blank\n";
    return;
  }
  std::set<std::pair<std::string, int>> seen;
  for (const Wanted& w : chain) {
    Face regular, bold;
    if (!match(w, false, regular.file, regular.index)) continue;
    if (!match(w, true, bold.file, bold.index)) bold = regular;
    if (!seen.insert({regular.file, regular.index}).second) continue;
    regular_.push_back(regular);
    bold_.push_back(bold);
  }
  if (regular_.empty()) std::cerr << "dicedare: warning: no font found; texts stay blank\n";
}

TTF_Font* FontLibrary::font(int face, bool bold, int pixel_size) {
  if (face < 0 || face >= faces() || pixel_size <= 0) return nullptr;
  auto key = std::tuple{face, bold, pixel_size};
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  const Face& f = (bold ? bold_ : regular_)[static_cast<std::size_t>(face)];
  FontPtr opened(TTF_OpenFontIndex(f.file.c_str(), pixel_size, f.index));
  if (!opened)
    std::cerr << "dicedare: warning: cannot open the font " << f.file << ": " << TTF_GetError()
              << "\n";
  return open_.emplace(key, std::move(opened)).first->second.get();
}

int FontLibrary::face_for(char32_t c, bool bold) {
  auto& known = coverage_[bold ? 1 : 0];
  auto it = known.find(c);
  if (it != known.end()) return it->second;
  int found = -1;
  for (int face = 0; face < faces() && found < 0; ++face) {
    TTF_Font* probe = font(face, bold, 16);
    if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) found = face;
  }
  known.emplace(c, found);
  return found;
}

bool FontLibrary::has_all_glyphs(std::string_view utf8) {
  if (!utf8_valid(utf8)) return false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = utf8_decode(utf8, pos);
    if (!needs_no_glyph(c) && (face_for(c, false) < 0 || face_for(c, true) < 0)) return false;
  }
  return true;
}

std::string FontLibrary::describe() const {
  std::string out;
  for (const Face& f : regular_) out += (out.empty() ? "" : ", ") + f.file;
  return out;
}

}  // namespace dicedare
