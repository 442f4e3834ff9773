#pragma once
// `dicedare --check-scenes`: builds every scene of the game and reports each problem.

#include <iosfwd>
#include <string>

namespace dicedare {

// Returns 0 when every scene builds cleanly, 1 otherwise. Warnings do not fail the check.
int check_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err);

}  // namespace dicedare
