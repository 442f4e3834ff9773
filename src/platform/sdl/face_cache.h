#pragma once
// Where the faces of the text chain were found on an earlier run, kept in the user's cache
// folder, so that a start-up whose fonts and font configuration have not changed needs no
// fontconfig at all (starting it parses its configuration and its caches; matching each face
// costs more). The file names the key it was made for (fontconfig's version, the variables
// that steer it, the chain asked for) and the time stamps of every configuration file and font
// folder that fontconfig read, and of each face file found: when any differs, or the file is
// damaged in any way, it is ignored and made anew.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dicedare {

// A set of characters as sorted, disjoint, non-adjacent ranges [first, last].
class CharRanges {
 public:
  bool has(char32_t c) const;
  // Adds the characters of [first, last]; ranges are to come in ascending order.
  void append(char32_t first, char32_t last);
  const std::vector<std::pair<char32_t, char32_t>>& ranges() const { return ranges_; }
  bool operator==(const CharRanges&) const = default;

 private:
  std::vector<std::pair<char32_t, char32_t>> ranges_;
};

// What a file or folder looked like: missing, or its times and size.
struct FileStamp {
  bool exists = false;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  std::int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const std::string& path);

// One lookup of the chain: the face's file, its index in the file, and the characters it has
// (known: fontconfig listed them; otherwise the face is opened to find out).
struct CachedFace {
  bool found = false;
  std::string file;
  int index = 0;
  bool coverage_known = false;
  CharRanges coverage;
  bool operator==(const CachedFace&) const = default;
};

// Makes the folder and those above it, private to the user; false when one cannot be made.
bool make_folders(const std::string& folder);
// Writes the file whole under a temporary name and renames it over the old one: a reader sees
// the old file or the new one, never a part. False (nothing left behind) when it cannot.
bool replace_file(const std::string& path, const std::string& bytes);

// $XDG_CACHE_HOME/dicedare/faces, else ~/.cache/dicedare/faces; empty when neither is known.
std::string face_cache_path();

// The faces of a cache file made for `key` whose watched files all look as they did; false
// (and `faces` untouched) when there is none, it was made for another key or number of faces,
// a watched file changed, or the file is damaged.
bool read_face_cache(const std::string& path, const std::string& key, std::size_t count,
                     std::vector<CachedFace>& faces);

// Writes the cache whole under a temporary name and renames it over the old one, creating the
// folder. The stamps are those the watched files had before the lookups. False when it could
// not be written (nothing is left behind but an older whole file).
bool write_face_cache(const std::string& path, const std::string& key,
                      const std::vector<std::pair<std::string, FileStamp>>& watched,
                      const std::vector<CachedFace>& faces);

}  // namespace dicedare
