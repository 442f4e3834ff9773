#pragma once
// Reading a whole file at once: one read for the lot, where a stream would go byte by byte.

#include <cstddef>
#include <string>

namespace dicedare {

// The bytes of the file at `path`, read to its end, whatever kind of file it is (a pipe or a
// file under /proc too); false, with `out` empty, when it cannot be read or holds more than
// `limit`.
bool read_whole_file(const std::string& path, std::string& out, std::size_t limit = 1u << 26);

}  // namespace dicedare
