#include "platform/sdl/desktop/face_cut.h"

#include <dirent.h>
#include <dlfcn.h>
#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/sdl/face_cache.h"

namespace dicedare {

namespace {

// HarfBuzz's subsetter, opened when a cut is to be made (once in a while: the first start,
// or after the fonts changed), so that no start pays for loading it.
struct Subsetter {
  decltype(&hb_subset_input_create_or_fail) input_create = nullptr;
  decltype(&hb_subset_input_unicode_set) unicode_set = nullptr;
  decltype(&hb_subset_input_set) set = nullptr;
  decltype(&hb_subset_input_set_flags) set_flags = nullptr;
  decltype(&hb_subset_or_fail) subset = nullptr;
  decltype(&hb_subset_input_destroy) input_destroy = nullptr;
  bool loaded = false;

  static const Subsetter& get() {
    static const Subsetter s = [] {
      Subsetter out;
      void* lib = dlopen("libharfbuzz-subset.so.0", RTLD_NOW | RTLD_LOCAL);
      if (!lib) return out;
      auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        return fn != nullptr;
      };
      out.loaded = load(out.input_create, "hb_subset_input_create_or_fail") &&
                   load(out.unicode_set, "hb_subset_input_unicode_set") &&
                   load(out.set, "hb_subset_input_set") &&
                   load(out.set_flags, "hb_subset_input_set_flags") &&
                   load(out.subset, "hb_subset_or_fail") &&
                   load(out.input_destroy, "hb_subset_input_destroy");
      return out;
    }();
    return s;
  }
};

std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

// The cut's bytes; empty when the face cannot be read or cut.
std::string make_cut(const std::string& whole, int index, const CharRanges& characters) {
  const Subsetter& hb = Subsetter::get();
  if (!hb.loaded) return {};
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(whole.c_str());
  if (!blob) return {};
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  std::string out;
  if (hb_subset_input_t* input = hb.input_create()) {
    hb_set_t* unicodes = hb.unicode_set(input);
    for (const auto& [first, last] : characters.ranges()) hb_set_add_range(unicodes, first, last);
    // Every layout feature the face has, not the subsetter's default few: the cut shapes as
    // the whole face does. Hinting stays too (the game draws unhinted either way).
    hb_set_t* features = hb.set(input, HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
    hb_set_clear(features);
    hb_set_invert(features);
    hb.set_flags(input, HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    if (hb_face_t* cut = hb.subset(face, input)) {
      hb_blob_t* bytes = hb_face_reference_blob(cut);
      unsigned length = 0;
      const char* data = hb_blob_get_data(bytes, &length);
      if (data && length > 0) out.assign(data, length);
      hb_blob_destroy(bytes);
      hb_face_destroy(cut);
    }
    hb.input_destroy(input);
  }
  hb_face_destroy(face);
  return out;
}

// What the names of the cuts of one face begin with: the face's file name and index.
std::string cut_prefix(const std::string& whole, int index) {
  const std::size_t slash = whole.rfind('/');
  std::string stem = whole.substr(slash == std::string::npos ? 0 : slash + 1);
  stem = stem.substr(0, stem.rfind('.'));
  return stem + "-" + std::to_string(index) + "-";
}

// Removes the cuts of the same face made from what it was before (and any left half-written).
void remove_older(const std::string& folder, const std::string& prefix, const std::string& keep) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name.substr(0, prefix.size()) == prefix && name != keep)
      std::remove((folder + "/" + std::string(name)).c_str());
  }
  closedir(dir);
}

}  // namespace

std::string face_cut_path(const std::string& cache_folder, const std::string& whole, int index,
                          const CharRanges& characters) {
  const FileStamp stamp = stamp_of(whole);
  if (cache_folder.empty() || !stamp.exists || characters.ranges().empty()) return {};
  std::uint64_t h = fnv1a(0xcbf29ce484222325ULL, whole);
  h = fnv1a(h, std::to_string(index) + " " + std::to_string(stamp.modified_ns) + " " +
                   std::to_string(stamp.changed_ns) + " " + std::to_string(stamp.size));
  for (const auto& [first, last] : characters.ranges())
    h = fnv1a(h, std::to_string(first) + "-" + std::to_string(last) + " ");
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return cache_folder + "/cuts/" + cut_prefix(whole, index) + hex + ".otf";
}

std::string face_cut(const std::string& cache_folder, const std::string& whole, int index,
                     const CharRanges& characters) {
  std::string path = face_cut_path(cache_folder, whole, index, characters);
  if (path.empty() || stamp_of(path).exists) return path;
  const std::string bytes = make_cut(whole, index, characters);
  const std::string folder = cache_folder + "/cuts";
  if (bytes.empty() || !make_folders(folder) || !replace_file(path, bytes)) return {};
  remove_older(folder, cut_prefix(whole, index), path.substr(folder.size() + 1));
  return path;
}

}  // namespace dicedare
