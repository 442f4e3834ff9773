#pragma once
// `dicedare --check-scenes`: builds every scene of the game and reports each problem.

#include <functional>
#include <iosfwd>
#include <string>

namespace dicedare {

// Whether an image file can be decoded; false with the reason in `error`.
using ImageCheck = std::function<bool(const std::string& path, std::string& error)>;

// Returns 0 when every scene builds cleanly and the six dice faces are there and readable, 1
// otherwise. Warnings do not fail the check. Without `readable` the faces are only looked for.
int check_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err,
                 const ImageCheck& readable = {});

}  // namespace dicedare
