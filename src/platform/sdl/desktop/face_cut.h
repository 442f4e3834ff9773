#pragma once
// A face cut down to the characters the game's own texts use, made from the installed face at
// run time and kept in the user's cache folder beside the face cache. The CJK face has some
// sixty thousand glyphs: opened whole it costs megabytes of FreeType's and HarfBuzz's tables
// for the one "文" of the menu; its cut holds a few hundred, with their outlines, metrics and
// layout tables as they are in the whole face, so that a text draws the same from either.
// The cut is made by HarfBuzz's subsetter, opened only then (libharfbuzz-subset): the file's
// name holds what it was made from (the face's file, index, times and size, the characters),
// so a changed face or text gets a cut of its own, and older cuts of the face are removed.

#include <string>

namespace dicedare {

class CharRanges;

// Where the cut of face `index` of `whole` to `characters` is kept in `cache_folder`, made or
// not; empty when it has no place (no cache folder, no such face).
std::string face_cut_path(const std::string& cache_folder, const std::string& whole, int index,
                          const CharRanges& characters);
// The path of that cut, made when missing; empty when it cannot be made or kept (the whole face
// then serves).
std::string face_cut(const std::string& cache_folder, const std::string& whole, int index,
                     const CharRanges& characters);

}  // namespace dicedare
