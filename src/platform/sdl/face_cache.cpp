/*
 * Keeps the faces found and their characters in a text file between runs, and takes them back only
 * while nothing they depend on has changed. write_face_cache() puts down a header, the caller's
 * key, the stamps of the watched files and the faces; read_face_cache() expects the same parts in
 * the same order, so the two must be changed together. It stamps the watched files afresh and
 * gives up at the first difference. The character lists pass through CharRanges, whose ranges stay
 * sorted and apart.
 */
#include "platform/sdl/face_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/files.h"

namespace dicedare {

namespace {

// Written first and compared whole on reading, so a change of the layout needs a change here to
// turn old files away.
constexpr std::string_view header = "dicedare-faces 1\n";

// Reads a text file of the cache, line by line; any surprise makes the whole file unusable.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  // A last line without its newline is refused, so a file cut off in the middle of a line does not
  // pass.
  bool line(std::string_view& out) {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return false;
    out = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return true;
  }

  bool bytes(std::size_t n, std::string_view& out) {
    if (rest_.size() < n + 1 || rest_[n] != '\n') return false;
    out = rest_.substr(0, n);
    rest_.remove_prefix(n + 1);
    return true;
  }

  bool at_end() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The next blank-separated number of `s`, in `base`.
template <typename T>
bool number(std::string_view& s, T& out, int base = 10) {
  // The number must end at a blank or at the end of the text, and that one blank is taken too: "12
  // 7" gives 12 and leaves "7". A value too large for T fails.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  if (error != std::errc() || end == s.data()) return false;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  if (!s.empty()) {
    if (s.front() != ' ') return false;
    s.remove_prefix(1);
  }
  return true;
}

// Takes `w` only as a whole word: "key 40" leaves "40", while "keys 40" is refused.
bool word(std::string_view& s, std::string_view w) {
  if (s.substr(0, w.size()) != w) return false;
  s.remove_prefix(w.size());
  if (!s.empty()) {
    if (s.front() != ' ') return false;
    s.remove_prefix(1);
  }
  return true;
}

bool flag(std::string_view& s, bool& out) {
  int v = 0;
  if (!number(s, v) || (v != 0 && v != 1)) return false;
  out = v == 1;
  return true;
}

// A hexadecimal number of one to six digits at the front of `s`; the faces' character lists are
// most of the file, and this is the part of reading it that counts.
bool hex(std::string_view& s, std::uint32_t& out) {
  std::size_t n = 0;
  std::uint32_t v = 0;
  // Up to seven digits are read so that a seventh is noticed and refused below. "4e00-4e05" stops
  // at the dash with n = 4 and leaves "-4e05" for read_ranges().
  for (; n < s.size() && n < 7; ++n) {
    const char c = s[n];
    const std::uint32_t d = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                            : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                                   : 16;
    if (d == 16) break;
    v = v * 16 + d;
  }
  if (n == 0 || n > 6) return false;
  s.remove_prefix(n);
  out = v;
  return true;
}

bool read_ranges(std::string_view s, std::size_t count, CharRanges& out) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (s.empty() || s.front() != ' ') return false;
      s.remove_prefix(1);
    }
    std::uint32_t first = 0, last = 0;
    if (!hex(s, first)) return false;
    // A number without a dash is a range of one character.
    last = first;
    if (!s.empty() && s.front() == '-') {
      s.remove_prefix(1);
      if (!hex(s, last)) return false;
    }
    if (last < first || last > 0x10ffff) return false;
    const auto& r = out.ranges();
    // append() would silently join a touching range, and the binary search in has() needs the
    // order. After 41-5a, a range from 5b is refused and one from 5c is taken.
    if (!r.empty() && first <= r.back().second + 1) return false;  // sorted, apart
    out.append(first, last);
  }
  // Text left over means that the count and the list disagree.
  return s.empty();
}

}  // namespace

// Makes each folder of the path from the top down: "/home/x" tries "/home", then "/home/x". One
// that exists already is no failure.
bool make_folders(const std::string& folder) {
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The bytes go to a temporary file in the same folder, which is then renamed over `path`, so a
// reader finds the old file or the new one and not a half-written one. The process id keeps two
// running programs from sharing a temporary file.
bool replace_file(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands before
  // `&& ok` so that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// Finds the first range that starts after `c`; only the one before it can hold `c`. With 41-5a and
// 61-7a, 5f lands on the second, and the first ends at 5a, so the answer is false.
bool CharRanges::has(char32_t c) const {
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                             [](char32_t v, const auto& r) { return v < r.first; });
  return it != ranges_.begin() && c <= std::prev(it)->second;
}

// Looks at the last range only, so callers must add characters in ascending order. 41-45 followed
// by 46-50 becomes 41-50; the maximum keeps the end when the new range lies inside the last.
void CharRanges::append(char32_t first, char32_t last) {
  if (!ranges_.empty() && first <= ranges_.back().second + 1)
    ranges_.back().second = std::max(ranges_.back().second, last);
  else
    ranges_.emplace_back(first, last);
}

FileStamp stamp_of(const std::string& path) {
  struct stat st {};
  // A path that cannot be examined gets the default stamp, so a missing file can be watched and
  // its appearance noticed.
  if (::stat(path.c_str(), &st) != 0) return {};
  FileStamp s;
  s.exists = true;
  s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // The change time moves even when a tool sets the modification time back to an old value.
  s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  s.size = static_cast<std::int64_t>(st.st_size);
  return s;
}

std::string face_cache_path() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only absolute paths are taken. With neither variable usable the path is empty, and reading and
  // writing both return false.
  if (cache && *cache == '/') return std::string(cache) + "/dicedare/faces";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/dicedare/faces";
  return {};
}

bool read_face_cache(const std::string& path, const std::string& key, std::size_t count,
                     std::vector<CachedFace>& faces) {
  std::string text;
  if (path.empty() || !read_whole_file(path, text, std::size_t{1} << 24)) return false;
  Reader in(text);
  std::string_view line, s;
  // One less than the header's size, because bytes() checks and takes the newline itself.
  if (!in.bytes(header.size() - 1, line) || line != header.substr(0, header.size() - 1))
    return false;
  std::size_t n = 0;
  // The key may hold newlines of its own, so its length in bytes comes first.
  if (!in.line(s) || !word(s, "key") || !number(s, n) || !s.empty() || !in.bytes(n, line) ||
      line != key)
    return false;
  if (!in.line(s) || !word(s, "watch") || !number(s, n) || !s.empty()) return false;
  for (std::size_t i = 0; i < n; ++i) {
    FileStamp was;
    if (!in.line(s) || !flag(s, was.exists) || !number(s, was.modified_ns) ||
        !number(s, was.changed_ns) || !number(s, was.size) || s.empty())
      return false;
    // The path is the rest of the line, so it may contain blanks. One differing stamp discards the
    // whole cache.
    if (stamp_of(std::string(s)) != was) return false;
  }
  if (!in.line(s) || !word(s, "faces") || !number(s, n) || !s.empty() || n != count) return false;
  // Filled apart from `faces`, which stays as it was when a later line is refused.
  std::vector<CachedFace> read(n);
  for (std::size_t i = 0; i < n; ++i) {
    CachedFace& f = read[i];
    std::size_t same = 0, ranges = 0;
    // `same` counts from 1, with 0 for none, and may name only a face already read: for the third
    // face (i = 2) it is at most 2.
    if (!in.line(s) || !flag(s, f.found) || !number(s, f.index) || f.index < 0 ||
        !flag(s, f.coverage_known) || !number(s, same) || same > i || !number(s, ranges))
      return false;
    f.file = std::string(s);
    if (f.found && f.file.empty()) return false;
    if (!in.line(s)) return false;
    if (same > 0) {
      if (ranges != 0 || !s.empty()) return false;
      f.coverage = read[same - 1].coverage;
    } else if (!read_ranges(s, ranges, f.coverage)) {
      return false;
    }
  }
  if (!in.line(s) || s != "end" || !in.at_end()) return false;
  faces = std::move(read);
  return true;
}

bool write_face_cache(const std::string& path, const std::string& key,
                      const std::vector<std::pair<std::string, FileStamp>>& watched,
                      const std::vector<CachedFace>& faces) {
  if (path.empty()) return false;
  const auto unwritable = [](const std::string& p) { return p.find('\n') != std::string::npos; };
  // A newline in a path would break the line layout, and the reader refuses an empty watched path,
  // so nothing is written then.
  if (std::any_of(watched.begin(), watched.end(),
                  [&](const auto& w) { return w.first.empty() || unwritable(w.first); }) ||
      std::any_of(faces.begin(), faces.end(),
                  [&](const CachedFace& f) { return unwritable(f.file); }))
    return false;
  std::string out(header);
  out += "key " + std::to_string(key.size()) + "\n" + key + "\n";
  out += "watch " + std::to_string(watched.size()) + "\n";
  for (const auto& [file, st] : watched)
    out += std::to_string(st.exists) + " " + std::to_string(st.modified_ns) + " " +
           std::to_string(st.changed_ns) + " " + std::to_string(st.size) + " " + file + "\n";
  out += "faces " + std::to_string(faces.size()) + "\n";
  char hex[32];
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const CachedFace& f = faces[i];
    // A face that repeats an earlier one (the same file in another place of the chain, or its
    // bold standing in for itself) names that one instead of listing its characters again.
    std::size_t same = 0;
    // Only the characters are compared; file and index are still written for each face. If the
    // first two faces have equal coverage, the second gets same = 1 and no ranges.
    for (std::size_t j = 0; j < i && same == 0; ++j)
      if (faces[j].coverage == f.coverage) same = j + 1;
    out += std::to_string(f.found) + " " + std::to_string(f.index) + " " +
           std::to_string(f.coverage_known) + " " + std::to_string(same) + " " +
           std::to_string(same ? 0 : f.coverage.ranges().size()) + " " + f.file + "\n";
    if (same) {
      // The empty line stays because the reader takes two lines for each face.
      out += "\n";
      continue;
    }
    bool first = true;
    for (const auto& [lo, hi] : f.coverage.ranges()) {
      const int n = lo == hi ? std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(lo))
                             : std::snprintf(hex, sizeof hex, "%x-%x", static_cast<unsigned>(lo),
                                             static_cast<unsigned>(hi));
      if (!first) out += ' ';
      out.append(hex, static_cast<std::size_t>(n));
      first = false;
    }
    out += "\n";
  }
  out += "end\n";

  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || !make_folders(path.substr(0, slash)))
    return false;
  return replace_file(path, out);
}

}  // namespace dicedare
