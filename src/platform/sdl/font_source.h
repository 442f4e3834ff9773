#pragma once
// Where the faces of the text chain (fonts.h) come from: the seam between the shared chain and
// each port's lookup. The desktop asks fontconfig, and keeps what it found between runs
// (platform/sdl/desktop/font_lookup.cpp); the page has the faces as files of its site, some
// loaded with the page and some fetched when a text first needs them
// (platform/web/font_lookup.cpp).

#include <SDL_ttf.h>

#include <span>
#include <string>

namespace dicedare {

class CharRanges;

// A place of the chain: the face wanted there.
struct FaceWanted {
  const char* family;
  const char* lang;     // empty: any
  bool colour = false;  // a colour bitmap face, drawn in its own colours at its fixed size
  // The web build loads some faces with the page, most of them cut down to the characters
  // that texts commonly need; these it fetches from the site's fonts/ folder when a text first
  // needs one of the characters the site lists for them (fonts/on-demand.txt): the files of the
  // regular and the bold weight (none: the regular serves for both).
  const char* fetched_regular = nullptr;
  const char* fetched_bold = nullptr;
  // A place of the web build's chain only: on the desktop the face before it is whole.
  bool web_only = false;
  // The desktop draws this face from a cut of it to the game's own texts (made at run time,
  // desktop/face_cut.h), and has it whole at the last place of its family, even a web-only one,
  // for typed text.
  bool cut_on_desktop = false;
};

// Starts the lookup of `chain` for the run (the desktop starts fontconfig only when its cache
// of an earlier run's lookups is stale); false when it cannot start.
bool start_face_lookup(std::span<const FaceWanted> chain);
// Whether this port leaves the place empty, unlooked-for (on the desktop, the page's extra cuts).
bool face_skipped(const FaceWanted& wanted);
// Whether this port fetches the face when a text needs it rather than having it from the start.
bool face_fetched(const FaceWanted& wanted);
// Whether a fetched face is fetched for the character `c`.
bool face_fetched_for(const FaceWanted& wanted, char32_t c);
// Finds the face at `place` of the chain (not a fetched one): its file, its index in the file
// and, where the port knows them, the characters it has (null: open it to find out).
bool match_face(std::span<const FaceWanted> chain, std::size_t place, bool bold, std::string& file,
                int& index, const CharRanges*& coverage);
// A fetched face: found once its file has come; `pending` while it is on its way.
bool match_fetched_face(const FaceWanted& wanted, bool bold, std::string& file, bool& pending);
// Opens a face file at `size`. `bytes` keeps the file where the port opens fonts from memory.
TTF_Font* open_face(const std::string& file, int size, long index, std::string& bytes);

}  // namespace dicedare
