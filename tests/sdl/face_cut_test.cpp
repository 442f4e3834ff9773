// The desktop's cut of the CJK face to the game's own texts: it has every character of them
// that the whole face has, draws each of the Chinese texts with the very pixels the whole face
// draws, leaves typed characters beyond the texts to the whole face, and is made once.

#include "platform/sdl/desktop/face_cut.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/deck_tables.h"
#include "generated/text_characters.h"
#include "platform/sdl/face_cache.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/utf8.h"

namespace dicedare {
namespace {

// The face the game finds for "Noto Sans CJK TC" (zh-tw) on Debian: face 3 of the collection.
const char* const whole_faces[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                   "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
constexpr int traditional_chinese = 3;

CharRanges text_characters() {
  CharRanges out;
  for (const auto& [first, last] : tables::text_characters) out.append(first, last);
  return out;
}

// Every Chinese text of the game: the cards and the texts of the screens.
std::vector<std::string> chinese_texts() {
  std::vector<std::string> out;
  for (Deck deck : {chinese_decks.question, chinese_decks.dare, chinese_short_cards.luck_two_player,
                    chinese_short_cards.luck_four_player})
    for (std::string_view card : deck) out.emplace_back(card);
  out.emplace_back(chinese_short_cards.song);
  out.emplace_back(chinese_short_cards.choose_your_own);
  std::ifstream file(std::string(DICEDARE_ASSETS_DIR) + "/../data/texts/zh.json");
  const auto screens = nlohmann::json::parse(file);
  std::vector<const nlohmann::json*> open{&screens};
  while (!open.empty()) {
    const nlohmann::json* j = open.back();
    open.pop_back();
    if (j->is_string()) out.push_back(j->get<std::string>());
    if (j->is_structured())
      for (const auto& v : *j) open.push_back(&v);
  }
  return out;
}

class FaceCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ttf.ok) << TTF_GetError();
    char pattern[] = "/tmp/face_cut_testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  static FontPtr open(const std::string& file, int index) {
    FontPtr font(TTF_OpenFontIndex(file.c_str(), 30, index));
    if (font) {
      TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);  // as the game draws
      TTF_SetFontScriptName(font.get(), "Hani");
    }
    return font;
  }

  TtfSession ttf;
  std::string folder;
};

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return false;
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return false;
  return true;
}

TEST_F(FaceCutTest, DrawsTheGamesTextsAsTheWholeFaceDoes) {
  const CharRanges wanted = text_characters();
  const std::vector<std::string> texts = chinese_texts();
  ASSERT_GT(texts.size(), 100u);
  for (const char* whole_file : whole_faces) {
    SCOPED_TRACE(whole_file);
    const std::string cut_file = face_cut(folder, whole_file, traditional_chinese, wanted);
    ASSERT_FALSE(cut_file.empty());
    EXPECT_LT(std::filesystem::file_size(cut_file), std::filesystem::file_size(whole_file) / 20);
    FontPtr whole = open(whole_file, traditional_chinese), cut = open(cut_file, 0);
    ASSERT_TRUE(whole && cut) << TTF_GetError();
    int held = 0;
    for (const auto& [first, last] : wanted.ranges())
      for (char32_t c = first; c <= last; ++c)
        if (TTF_GlyphIsProvided32(whole.get(), c)) {
          EXPECT_TRUE(TTF_GlyphIsProvided32(cut.get(), c)) << std::hex << "U+" << +c;
          ++held;
        }
    EXPECT_GT(held, 500);
    // Typed text beyond the game's texts is for the whole face.
    EXPECT_TRUE(TTF_GlyphIsProvided32(whole.get(), U'龘'));
    EXPECT_FALSE(TTF_GlyphIsProvided32(cut.get(), U'龘'));
    // The runs that the game draws with the CJK face: its Latin letters and digits go to Noto
    // Sans, which comes first in the chain.
    std::vector<std::string> runs;
    for (const std::string& text : texts) {
      std::string run;
      for (std::size_t at = 0; at <= text.size();) {
        const std::size_t from = at;
        const char32_t c = at < text.size() ? utf8_decode(text, at) : (at++, U'\0');
        if (c != U'\0' && wanted.has(c)) {
          run.append(text, from, at - from);
        } else if (!run.empty()) {
          runs.push_back(run);
          run.clear();
        }
      }
    }
    int differing = 0;
    for (const std::string& text : runs) {
      const SDL_Color white{255, 255, 255, 255};
      SurfacePtr a(TTF_RenderUTF8_Blended(whole.get(), text.c_str(), white));
      SurfacePtr b(TTF_RenderUTF8_Blended(cut.get(), text.c_str(), white));
      if (!same_pixels(a.get(), b.get())) {
        ++differing;
        ADD_FAILURE() << "drawn differently: " << text;
      }
    }
    EXPECT_EQ(differing, 0) << "of " << runs.size() << " runs";
    EXPECT_GT(runs.size(), texts.size());
  }
}

TEST_F(FaceCutTest, IsMadeOnceAndMadeAnewForOtherCharacters) {
  const std::string whole = whole_faces[0];
  CharRanges few;
  few.append(U'文', U'文');
  const std::string first = face_cut(folder, whole, traditional_chinese, few);
  ASSERT_FALSE(first.empty());
  const auto made = std::filesystem::last_write_time(first);
  EXPECT_EQ(face_cut(folder, whole, traditional_chinese, few), first);
  EXPECT_EQ(std::filesystem::last_write_time(first), made);
  // Other characters: a cut of their own, and the older one of the same face goes.
  CharRanges more = few;
  more.append(U'本', U'本');
  const std::string second = face_cut(folder, whole, traditional_chinese, more);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  EXPECT_FALSE(std::filesystem::exists(first));
  // No folder to keep it in, or no face to cut: none, and the whole face serves.
  EXPECT_EQ(face_cut(folder + "/cuts/" + std::filesystem::path(second).filename().string(), whole,
                     traditional_chinese, few),
            "");
  EXPECT_EQ(face_cut(folder, folder + "/no-such-face.ttc", 0, few), "");
  EXPECT_EQ(face_cut("", whole, traditional_chinese, few), "");
}

}  // namespace
}  // namespace dicedare
