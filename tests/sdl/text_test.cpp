// Text through the chain of faces: glyphs for all eleven languages of the game, wrapping,
// shrinking to fit, and the cache.

#include "platform/sdl/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "cards/deck_tables.h"
#include "cards/languages.h"
#include "cards/power_ups.h"
#include "platform/runtime.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/looks.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_layout.h"
#include "platform/utf8.h"

namespace dicedare {
namespace {

class TextTest : public ::testing::Test {
 protected:
  TextTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        text(renderer.get()) {}
  SurfacePtr surface;
  RendererPtr renderer;
  TextRenderer text;
};

TEST_F(TextTest, EveryLanguageOfTheGameHasAllItsGlyphs) {
  const char* samples[] = {
      "Sing your favourite song out loud!",         // English
      "Işık ılık; şarkı söyle, ağla, DİKKAT: Çığ",  // Turkish
      "Chante à tue-tête, déjà élève Noël « ça »",  // French
      "Perché così? Già, è più città",              // Italian
      "Äpfel, Öl und Übermaß: süß, schön, groß",    // German
      "大聲唱歌，講一個祕密。誰是你最喜歡的人？",   // Traditional Chinese
      "Ōkina koe de utau; kūki, jūdō",              // Japanese (romaji)
      "Спой песню громко! Ёжик, щука, эхо",         // Russian
      "Τραγούδησε δυνατά! Ψάρι, ωραίο, ΰ ΐ",        // Greek
      "Canção, coração, não, irmã; você está lá",   // Portuguese
      "¿Cuál es tu sueño? ¡Baila! Niño, año",       // Spanish
      "? ! \u2605 \u266A \u2192 \u00d7",            // marks of the board and the ad
  };
  for (const char* s : samples) EXPECT_TRUE(text.has_all_glyphs(s)) << s;
  EXPECT_FALSE(text.has_all_glyphs("private \U0010FFFD use"));
  EXPECT_FALSE(text.has_all_glyphs("\xff broken"));  // not UTF-8
}

// Every text a card can show, in every language.
std::vector<std::string> all_card_texts() {
  std::vector<std::string> texts;
  for (int lang = 1; lang <= last_language; ++lang) {
    const TruthDareDecks& d = *truth_dare_decks_of(lang);
    const ShortCards& c = short_cards_of(lang);
    for (Deck deck : {d.question, d.dare, c.luck_two_player, c.luck_four_player})
      for (auto t : deck) texts.emplace_back(t);
    texts.emplace_back(c.song);
    texts.emplace_back(c.choose_your_own);
  }
  for (Deck deck : {basic_exercise_deck, basic_dare_deck, basic_luck_deck})
    for (auto t : deck) texts.emplace_back(t);
  for (auto t : {continue_card, basic_song_card, skip_card_text, pass_card_text})
    texts.emplace_back(t);
  return texts;
}

// Every text the game can show: every card of every deck, and every text of every scene file
// (labels, placeholders, and the label tables of the eleven languages).
TEST_F(TextTest, EveryCardAndEverySceneTextHasAllItsGlyphs) {
  std::vector<std::string> texts = all_card_texts();
  const std::size_t cards = texts.size();
  // Every string anywhere in a scene file that is not a name, a path or a colour.
  std::function<void(const nlohmann::json&, const std::string&)> collect =
      [&](const nlohmann::json& j, const std::string& key) {
        if (j.is_string()) {
          const std::string& v = j.get_ref<const std::string&>();
          if (key != "name" && key != "class" && key != "shape" && key != "role" && key != "kind" &&
              v.rfind("#", 0) != 0 && v.find(".png") == std::string::npos)
            texts.push_back(v);
        } else if (j.is_array()) {
          for (const auto& e : j) collect(e, key);
        } else if (j.is_object()) {
          for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), it.key());
        }
      };
  for (const auto& entry : scene_list()) {
    std::ifstream in(std::string(DICEDARE_ASSETS_DIR) + "/" + entry.file);
    collect(nlohmann::json::parse(in), "");
  }
  EXPECT_GT(texts.size(), cards + 500);
  for (const auto& t : texts) EXPECT_TRUE(text.has_all_glyphs(t)) << t;
}

TEST_F(TextTest, WrappedBlocksStayWithinTheirWidthAndShrinkToFitTheirBox) {
  const char* texts[] = {
      "Tell the person on your left the nicest thing you have ever heard about them.",
      "說出你這輩子做過最瘋狂的一件事，然後讓大家投票決定你要不要再做一次。",
  };
  for (const char* t : texts) {
    TextRequest wide{t, 32, false, Align::Center, 300};
    const TextImage& free_size = text.get(wide);
    EXPECT_LE(free_size.w, 300) << t;
    EXPECT_GT(free_size.h, 2 * 32) << t;  // several lines
    EXPECT_EQ(free_size.size, 32);

    TextRequest boxed = wide;
    boxed.fit_width = 300;
    boxed.fit_height = free_size.h / 2;
    const TextImage& fitted = text.get(boxed);
    EXPECT_LE(fitted.h, boxed.fit_height) << t;
    EXPECT_LT(fitted.size, 32) << t;
    EXPECT_GT(fitted.size, 10) << t;
  }
}

TEST_F(TextTest, CachedBlocksComeBackUntilTheBudgetPushesTheOldestOut) {
  TextRequest r{"Spin the bottle", 28};
  const TextImage* first = &text.get(r);
  ASSERT_NE(first->texture, nullptr);
  EXPECT_EQ(text.rasterised(), 1u);
  EXPECT_EQ(&text.get(r), first);
  EXPECT_EQ(text.rasterised(), 1u);
  // Another size, weight, colour or wrap width is another block.
  text.get({"Spin the bottle", 28, true});
  text.get({"Spin the bottle", 30});
  text.get({"Spin the bottle", 28, false, Align::Center, 80});
  TextRequest red = r;
  red.color = {255, 0, 0, 255};
  text.get(red);
  EXPECT_EQ(text.rasterised(), 5u);
  // However long a block goes unused, it stays while the cache is within its budget...
  for (int i = 0; i < 1000; ++i) text.end_frame();
  EXPECT_EQ(text.cached(), 5u);
  // ...and beyond it the least recently used go first, never those of the current frame.
  const std::size_t one_block = static_cast<std::size_t>(first->w) * first->h * 4;
  text.get(r);
  text.set_budget(one_block);
  text.end_frame();
  EXPECT_EQ(text.cached(), 1u);
  EXPECT_EQ(text.rasterised(), 5u);
  text.get(r);
  EXPECT_EQ(text.rasterised(), 5u);  // the one kept is the one used last
}

// Drawn on a canvas, texts are kept up to a scene's worth of pixels at the size it is drawn:
// a long session of ever new texts (cards, another language's labels) lets the oldest go.
TEST(CanvasTexts, TheCacheKeepsToAScenesWorthOfPixels) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {640, 360}, {2560, 1440}}) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr r(SDL_CreateSoftwareRenderer(out.get()));
    Canvas canvas(r.get(), DICEDARE_ASSETS_DIR);
    const std::size_t scene = std::size_t(w) * h * 4;
    std::size_t most = 0;
    for (int card = 0; card < 120; ++card) {
      canvas.begin(1280, 720);
      canvas.text({200, 200, 880, 300},
                  "Card " + std::to_string(card) + ": sing the chorus of a song everybody knows",
                  TextStyle{44}, {255, 255, 255, 255});
      canvas.end();
      most = std::max(most, canvas.texts().bytes());
    }
    EXPECT_EQ(canvas.texts().rasterised(), 120u) << w;
    EXPECT_LE(most, std::max(Canvas::min_cache_budget, scene * Canvas::text_screens)) << w;
    EXPECT_GT(most, scene * Canvas::text_screens / 2) << w;
  }
}

// Dares typed in any script: emoji drawn in their own colours at the size of the text around
// them, Arabic and Hebrew from faces of their own, shaped (Arabic letters joined).
TEST_F(TextTest, TypedDaresInAnyScriptHaveGlyphsAndEmojiKeepTheirColours) {
  for (const char* s : {"Dance 😀🎉 👩‍👩‍👧 👍🏽 🔊 🔇",
                        "ارقص مع صديقك 3 دقائق", "שיר שמח עכשיו", "大聲唱歌 歌を歌って"})
    EXPECT_TRUE(text.has_all_glyphs(s)) << s;

  // White text: any pixel with a hue comes from a colour glyph.
  auto hued_pixels = [&](const char* t) {
    const TextImage& img = text.get({t, 40});
    EXPECT_NE(img.texture, nullptr) << t;
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_Rect at{0, 0, img.w, img.h};
    SDL_RenderCopy(renderer.get(), img.texture, nullptr, &at);
    SDL_RenderFlush(renderer.get());
    int hued = 0;
    for (int y = 0; y < std::min(img.h, surface->h); ++y)
      for (int x = 0; x < std::min(img.w, surface->w); ++x) {
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++hued;
      }
    return hued;
  };
  EXPECT_GT(hued_pixels("😀"), 200);
  EXPECT_EQ(hued_pixels("Ab"), 0);
  // At the size of the text: an emoji is about as tall as a line of letters, not its face's
  // 128 pixels.
  EXPECT_LE(text.line_height("😀", 40, false), text.line_height("Ab", 40, false) * 5 / 4);
  EXPECT_LE(text.width_of("😀", 40, false), 60);

  // Shaped Arabic joins its letters: the word is narrower than its letters set apart.
  const int word = text.width_of("مرحبا", 40, false);
  int letters = 0;
  for (const char* letter : {"م", "ر", "ح", "ب", "ا"}) letters += text.width_of(letter, 40, false);
  EXPECT_LT(word, letters);
}

// The card panel of each board, as its scene file draws it: its box and its text's size.
struct CardPanel {
  std::string scene;
  float width, height, font_size;
  bool bold;
};

std::vector<CardPanel> card_panels() {
  std::vector<CardPanel> panels;
  std::function<void(const nlohmann::json&, const std::string&)> find =
      [&](const nlohmann::json& j, const std::string& scene) {
        if (j.is_object()) {
          if (j.value("name", "") == "cezaP")
            panels.push_back({scene, j["size"][0].get<float>(), j["size"][1].get<float>(),
                              j["label"]["size"].get<float>(), j["label"].value("bold", false)});
          for (const auto& [key, value] : j.items()) find(value, scene);
        } else if (j.is_array()) {
          for (const auto& e : j) find(e, scene);
        }
      };
  for (const auto& entry : scene_list()) {
    std::ifstream in(std::string(DICEDARE_ASSETS_DIR) + "/" + entry.file);
    find(nlohmann::json::parse(in), entry.name);
  }
  return panels;
}

// Every card, laid out at the width of each board's card panel at its own text size and at
// every smaller size that shrinking to fit may choose: no line but the first starts with
// closing punctuation, and none ends with opening punctuation.
TEST_F(TextTest, NoCardLineStartsWithClosingOrEndsWithOpeningPunctuation) {
  static constexpr std::u32string_view closing =
      U"?!:;,.)]}\u00bb\u203a\u2026\u201d\u3001\u3002\u300d\u300f\u3011\uff01\uff0c\uff1a"
      U"\uff1b\uff1f\uff09";
  static constexpr std::u32string_view opening =
      U"([{\u00ab\u2039\u00bf\u00a1\u201e\u300c\u300e\u3010\uff08";
  auto first_of = [](std::string_view s) {
    std::size_t pos = 0;
    return s.empty() ? U'\0' : utf8_decode(s, pos);
  };
  auto last_of = [](std::string_view s) {
    std::size_t pos = s.size();
    while (pos > 0 && (static_cast<unsigned char>(s[pos - 1]) & 0xc0) == 0x80) --pos;
    if (pos > 0) --pos;
    return s.empty() ? U'\0' : utf8_decode(s, pos);
  };
  const std::vector<CardPanel> panels = card_panels();
  ASSERT_EQ(panels.size(), 3u);  // the two-player, four-player and basic boards
  const std::vector<std::string> texts = all_card_texts();
  for (const CardPanel& panel : panels) {
    SceneObject card;
    card.look.shape = "round";
    card.look.role = "card";
    const Box box = text_box(card, {0, 0, panel.width, panel.height});
    const int width = static_cast<int>(box.w);
    ASSERT_GT(width, 100) << panel.scene;
    for (int size = static_cast<int>(panel.font_size); size >= 12; --size) {
      auto measure = [&](std::string_view piece) { return text.width_of(piece, size, panel.bold); };
      for (const std::string& t : texts) {
        const std::vector<Span> lines = wrap_lines(t, width, measure);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const std::string_view line =
              std::string_view(t).substr(lines[i].begin, lines[i].end - lines[i].begin);
          if (i > 0) {
            EXPECT_EQ(closing.find(first_of(line)), std::u32string_view::npos)
                << panel.scene << " size " << size << ": line " << i << " of \"" << t
                << "\" starts with closing punctuation: \"" << line << '"';
          }
          if (i + 1 < lines.size()) {
            EXPECT_EQ(opening.find(last_of(line)), std::u32string_view::npos)
                << panel.scene << " size " << size << ": line " << i << " of \"" << t
                << "\" ends with opening punctuation: \"" << line << '"';
          }
        }
      }
    }
  }
}

// The buttons of the four-player board's win panel, in every language of its label tables,
// each on one line at its own size: a label that wraps reads as two buttons.
TEST_F(TextTest, TheWinPanelsButtonsFitOneLineInEveryLanguage) {
  std::ifstream in(std::string(DICEDARE_ASSETS_DIR) + "/scenes/board4.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json* fields = nullptr;
  std::map<std::string, const nlohmann::json*> buttons;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      const std::string name = j.value("name", "");
      if (name == "PlayAgainButton" || name == "KeepPlayingButton" || name == "WinMenuButton")
        buttons[name] = &j;
      if (j.value("class", "") == "sıngle4gc") fields = &j["fields"];
      for (const auto& [key, value] : j.items()) find(value);
    } else if (j.is_array()) {
      for (const auto& e : j) find(e);
    }
  };
  find(scene);
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(buttons.size(), 3u);
  const auto labels = (*fields)["dildegiskenleri"].get<std::vector<std::string>>();
  for (const auto& [name, j] : buttons) {
    const auto at = std::find(labels.begin(), labels.end(), name) - labels.begin();
    ASSERT_LT(static_cast<std::size_t>(at), labels.size()) << name << " follows no language";
    SceneObject button;
    button.look.shape = (*j)["look"]["shape"].get<std::string>();
    button.look.role = (*j)["look"]["role"].get<std::string>();
    const Box box =
        text_box(button, {0, 0, (*j)["size"][0].get<float>(), (*j)["size"][1].get<float>()});
    const int size = (*j)["label"]["size"].get<int>();
    const bool bold = (*j)["label"].value("bold", false);
    for (const Language& lang : languages) {
      const std::string label = (*fields)[std::string(label_table_field(lang))][at];
      const std::vector<Span> lines = wrap_lines(label, static_cast<int>(box.w), [&](auto piece) {
        return text.width_of(piece, size, bold);
      });
      EXPECT_EQ(lines.size(), 1u) << name << " in " << lang.name << ": \"" << label << '"';
    }
  }
}

// A face whose character set lacks a character is passed over without being opened: the face
// each character goes to is still the first of the chain that, opened, provides its glyph.
TEST_F(TextTest, FacesPassedOverUnopenedGiveTheSameFaceAsOpeningEveryOne) {
  const char* samples =
      "A文 Tap to start Işık Ёжик Ψάρι 大聲唱歌 歌を歌って ارقص שיר "
      "😀🎉👍🏽 "
      "\u2605\u266A\u2192\u00d7\u2665\u2713\u25B6 \U0010FFFD";
  std::vector<char32_t> chars;
  for (std::size_t at = 0; at < std::strlen(samples);) {
    const char32_t c = utf8_decode(samples, at);
    if (!needs_no_glyph(c)) chars.push_back(c);
  }
  // What the text's own library finds, before anything opened every face.
  std::vector<int> found[2];
  for (bool bold : {false, true})
    for (char32_t c : chars) found[bold].push_back(text.fonts().face_for(c, bold));
  FontLibrary every;
  for (bool bold : {false, true})
    for (std::size_t i = 0; i < chars.size(); ++i) {
      int first = -1;
      for (int face = 0; face < every.faces() && first < 0; ++face) {
        TTF_Font* f = every.font(face, bold, 16);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(chars[i]))) first = face;
      }
      // The colour face comes first for pictographs: only the others are compared in order.
      if (chars[i] >= 0x1f000 && chars[i] <= 0x1faff) {
        EXPECT_TRUE(every.colour(found[bold][i])) << std::hex << unsigned(chars[i]);
        continue;
      }
      EXPECT_EQ(found[bold][i], first) << std::hex << unsigned(chars[i]) << " bold " << bold;
    }
  EXPECT_EQ(found[0].back(), -1);  // the private-use character: no face has it
}

TEST_F(TextTest, BlankOrBrokenTextGivesNoTexture) {
  EXPECT_EQ(text.get({"", 28}).texture, nullptr);
  EXPECT_EQ(text.get({"\xc3", 28}).texture, nullptr);
  EXPECT_EQ(text.get({"x", 0}).texture, nullptr);
}

}  // namespace
}  // namespace dicedare
