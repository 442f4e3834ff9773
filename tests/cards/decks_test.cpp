// Checks on the card tables: sizes, first rows, well-formed texts, and the few
// texts that the game relies on exactly.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_kinds.h"
#include "cards/deck_tables.h"
#include "cards/languages.h"

namespace dicedare {
namespace {

// Decodes UTF-8 into code points; nullopt on any malformed sequence (stray
// continuation bytes, truncated sequences, overlong forms, surrogates, values
// past U+10FFFF).
std::optional<std::vector<char32_t>> decode_utf8(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      return std::nullopt;
    }
    if (text.size() - i - 1 < static_cast<std::size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

TEST(Utf8Check, AcceptsWellFormedAndRejectsMalformedText) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"g\xC3\xB6ster", true},             // ö
      {"\xE9\xA1\xAF\xE7\xA4\xBA", true},  // 顯示
      {"\xF0\x9F\x98\x80", true},          // U+1F600
      {"\xC3", false},                     // truncated
      {"\xE9\xA1", false},                 // truncated
      {"\x80", false},                     // stray continuation byte
      {"\xC3\x28", false},                 // bad continuation byte
      {"\xC0\xAF", false},                 // overlong '/'
      {"\xE0\x80\xAF", false},             // overlong '/'
      {"\xED\xA0\x80", false},             // surrogate
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xFF", false},                     // never a lead byte
      {"caf\xE9", false},                  // Latin-1, not UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_utf8(c.bytes).has_value(), c.valid) << testing::PrintToString(c.bytes);
  }
}

// What every language's question and dare decks must look like.
struct LanguageDecks {
  int index;
  const char* name;
  const TruthDareDecks* decks;
  std::size_t question_rows;
  std::size_t dare_rows;
  std::string_view question_first;
  std::string_view dare_first;
};

const LanguageDecks kLanguages[] = {
    {1, "English", &english_decks, 28, 37, "show your phone history", "call your old love"},
    {2, "Turkish", &turkish_decks, 63, 87, "telefon geçmişini göster", "eskı sevgılını ara"},
    {3, "French", &french_decks, 27, 37, "affichez l'historique de votre téléphone",
     "Appelle ton vieil amour"},
    {4, "Italian", &italian_decks, 30, 37, "mostra la cronologia del tuo telefono",
     "chiama il tuo vecchio amore"},
    {5, "German", &german_decks, 26, 38, "Zeig deine Telefonhistorie", "ruf deine alte Liebe an"},
    {6, "Chinese", &chinese_decks, 27, 44, "顯示你的手機歷史", "打電話給你的舊愛"},
    {7, "Japanese", &japanese_decks, 22, 41, "Denwa rireki o hyōji suru", "Mukashi no ai o yobu"},
    {8, "Russian", &russian_decks, 32, 35, "покажи историю своего телефона",
     "позвони своей старой любви"},
    {9, "Greek", &greek_decks, 23, 33, "να μιλήσεις και να δείξεις πρακτικές φιλίας",
     "Στείλτε 2 ανθρώπους που σας αγαπώ"},
    {10, "Portuguese", &portuguese_decks, 27, 38, "mostre seu histórico telefônico",
     "chame seu velho amor"},
    {11, "Spanish", &spanish_decks, 27, 38, "muestra el historial de tu teléfono",
     "llama a tu viejo amor"},
};

void PrintTo(const LanguageDecks& lang, std::ostream* os) {
  *os << lang.name;
}

class LanguageDeckTest : public testing::TestWithParam<LanguageDecks> {};

TEST_P(LanguageDeckTest, LookupPointsAtTheLanguagesDecks) {
  const LanguageDecks& lang = GetParam();
  EXPECT_EQ(truth_dare_decks_of(lang.index), lang.decks);
}

TEST_P(LanguageDeckTest, RowCountsAndFirstRows) {
  const LanguageDecks& lang = GetParam();
  const TruthDareDecks* decks = truth_dare_decks_of(lang.index);
  ASSERT_NE(decks, nullptr);
  ASSERT_EQ(decks->question.size(), lang.question_rows);
  ASSERT_EQ(decks->dare.size(), lang.dare_rows);
  EXPECT_EQ(decks->question[0], lang.question_first);
  EXPECT_EQ(decks->dare[0], lang.dare_first);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageDeckTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageDecks>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(DeckLookup, EntryZeroIsEmpty) {
  EXPECT_EQ(truth_dare_decks_of(0), nullptr);
  EXPECT_TRUE(short_cards_of(0).luck_two_player.empty());
  EXPECT_TRUE(short_cards_of(0).luck_four_player.empty());
  EXPECT_TRUE(short_cards_of(0).song.empty());
  EXPECT_TRUE(short_cards_of(0).choose_your_own.empty());
}

// A heading left out of a language's titles would leave an open card without one.
TEST(DeckLookup, EveryKindHasAHeadingInEveryLanguageAndNoneOtherwise) {
  for (const Language& lang : languages) {
    for (const CardKindInfo& kind : card_kinds)
      EXPECT_FALSE(card_title(kind.kind, lang.index).empty()) << lang.name << " " << kind.name;
    EXPECT_FALSE(power_up_title(lang.index).empty()) << lang.name;
    EXPECT_TRUE(card_title(CardKind::None, lang.index).empty()) << lang.name;
  }
  for (std::int32_t outside : {0, -1, last_language + 1}) {
    EXPECT_TRUE(card_title(CardKind::Question, outside).empty()) << outside;
    EXPECT_TRUE(power_up_title(outside).empty()) << outside;
  }
}

struct NamedDeck {
  std::string name;
  Deck deck;
};

// Every deck a board can draw from.
std::vector<NamedDeck> all_decks() {
  std::vector<NamedDeck> decks;
  for (const LanguageDecks& lang : kLanguages) {
    const std::string name = lang.name;
    decks.push_back({name + " question", lang.decks->question});
    decks.push_back({name + " dare", lang.decks->dare});
    decks.push_back({name + " luck (two-player)", short_cards_of(lang.index).luck_two_player});
    decks.push_back({name + " luck (four-player)", short_cards_of(lang.index).luck_four_player});
  }
  decks.push_back({"basic exercise", basic_exercise_deck});
  decks.push_back({"basic dare", basic_dare_deck});
  decks.push_back({"basic luck", basic_luck_deck});
  return decks;
}

TEST(DeckRows, EveryRowIsNonEmptyUniqueAndValidUtf8) {
  for (const NamedDeck& d : all_decks()) {
    SCOPED_TRACE(d.name);
    // A draw picks among the rows, so a deck of one row would be no draw at all.
    EXPECT_GE(d.deck.size(), 2u);
    std::set<std::string_view> seen;
    for (std::size_t row = 0; row < d.deck.size(); ++row) {
      const std::string_view text = d.deck[row];
      EXPECT_FALSE(text.empty()) << "row " << row;
      EXPECT_TRUE(decode_utf8(text).has_value()) << "row " << row;
      EXPECT_TRUE(seen.insert(text).second) << "row " << row << " repeats \"" << text << '"';
    }
  }
}

TEST(FixedCards, SongAndChooseYourOwnTextsAreNonEmptyValidUtf8) {
  for (const LanguageDecks& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    const ShortCards& cards = short_cards_of(lang.index);
    EXPECT_FALSE(cards.song.empty());
    EXPECT_TRUE(decode_utf8(cards.song).has_value());
    EXPECT_FALSE(cards.choose_your_own.empty());
    EXPECT_TRUE(decode_utf8(cards.choose_your_own).has_value());
  }
  EXPECT_EQ(continue_card, "CONTINUE");
}

TEST(LuckDecks, SizesPerBoard) {
  for (const LanguageDecks& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    const bool turkish = lang.index == 2;
    EXPECT_EQ(short_cards_of(lang.index).luck_two_player.size(), turkish ? 2u : 3u);
    EXPECT_EQ(short_cards_of(lang.index).luck_four_player.size(), 3u);
  }
}

TEST(LuckDecks, BoardsShareTheDeckExceptInTurkish) {
  for (const LanguageDecks& lang : kLanguages) {
    if (lang.index == 2) continue;
    SCOPED_TRACE(lang.name);
    const ShortCards& cards = short_cards_of(lang.index);
    ASSERT_EQ(cards.luck_two_player.size(), cards.luck_four_player.size());
    for (std::size_t row = 0; row < cards.luck_two_player.size(); ++row) {
      EXPECT_EQ(cards.luck_two_player[row], cards.luck_four_player[row]) << "row " << row;
    }
  }
}

TEST(LuckDecks, TurkishBoardsDifferOnlyInRowZeroAndTheExtraRow) {
  const ShortCards& tr = short_cards_of(2);
  ASSERT_EQ(tr.luck_two_player.size(), 2u);
  ASSERT_EQ(tr.luck_four_player.size(), 3u);
  EXPECT_EQ(tr.luck_two_player[0], "sansına küs:)devam et ceza yapıldı mı kısmında hayır a bas");
  EXPECT_EQ(tr.luck_four_player[0], "sansına küs:)ceza yapıldı mı kısmında hayıra bas");
  EXPECT_NE(tr.luck_two_player[0], tr.luck_four_player[0]);
  EXPECT_EQ(tr.luck_two_player[1], tr.luck_four_player[1]);
  EXPECT_EQ(tr.luck_four_player[2], "ıstediğin birinin telefonunu kurcala");
}

// Texts whose exact bytes, blanks included, are shown on screen.
TEST(ExactTexts, RowsKeptByteForByte) {
  struct Case {
    const char* what;
    Deck deck;
    std::size_t row;
    std::string_view text;
  };
  const Case cases[] = {
      {"English dare 25", english_decks.dare, 25, " twerk "},
      {"English question 16", english_decks.question, 16, " show your favorite woman followers "},
      {"English question 27 (last)", english_decks.question, 27, " inform about your underwear "},
      {"English dare 36 (last)", english_decks.dare, 36,
       "any call a number and convince him about a topic "},
      {"Turkish question 62 (last)", turkish_decks.question, 62,
       "güzel bir gecenin müziği sence ne olmalı?"},
      {"Turkish dare 86 (last)", turkish_decks.dare, 86,
       "istediğin birinin kucağına oturmasına izin ver"},
      {"Italian luck 0", short_cards_of(4).luck_two_player, 0, "offended your luck :)"},
      {"English luck 0", short_cards_of(1).luck_two_player, 0, "offended your luck :)"},
      {"Chinese luck 2 (last)", short_cards_of(6).luck_four_player, 2, "接一個人的電話"},
      {"basic exercise 0", basic_exercise_deck, 0, "şınav çek"},
      {"basic dare 3 (last)", basic_dare_deck, 3, "sıfrenı soyle"},
      {"basic luck 3 (last)", basic_luck_deck, 3, "sanslısın"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LT(c.row, c.deck.size());
    EXPECT_EQ(c.deck[c.row], c.text);
  }
}

TEST(ExactTexts, BasicBoardDecks) {
  EXPECT_EQ(basic_exercise_deck.size(), 4u);
  EXPECT_EQ(basic_dare_deck.size(), 4u);
  EXPECT_EQ(basic_luck_deck.size(), 4u);
  EXPECT_EQ(basic_song_card, short_cards_of(2).song);
}

// Catches rows left in English in a translated deck. Row 0 of the Italian luck
// deck is English on purpose.
TEST(Translations, NoTranslatedRowIsAnEnglishRow) {
  std::set<std::string_view> english;
  for (std::string_view text : english_decks.question) english.insert(text);
  for (std::string_view text : english_decks.dare) english.insert(text);
  for (std::string_view text : short_cards_of(1).luck_two_player) english.insert(text);

  for (const LanguageDecks& lang : kLanguages) {
    if (lang.index <= 2) continue;
    SCOPED_TRACE(lang.name);
    const std::pair<const char*, Deck> decks[] = {
        {"question", lang.decks->question},
        {"dare", lang.decks->dare},
        {"luck (two-player)", short_cards_of(lang.index).luck_two_player},
        {"luck (four-player)", short_cards_of(lang.index).luck_four_player},
    };
    for (const auto& [kind, deck] : decks) {
      const bool is_luck = std::string_view(kind).starts_with("luck");
      for (std::size_t row = 0; row < deck.size(); ++row) {
        if (lang.index == 4 && is_luck && row == 0) {
          EXPECT_EQ(deck[row], "offended your luck :)");
          continue;
        }
        EXPECT_FALSE(english.contains(deck[row]))
            << kind << " row " << row << " is English: \"" << deck[row] << '"';
      }
    }
  }
}

// Whether a letter is a capital (1), a small letter (-1) or no letter of the Latin, Greek or
// Cyrillic alphabets of the decks (0).
int letter_case(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return 1;
  if ((c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7)) return -1;
  if (c >= 0x100 && c <= 0x17F) return c % 2 == 0 ? 1 : -1;  // Latin Extended-A, in pairs
  if ((c >= 0x386 && c <= 0x38F) || (c >= 0x391 && c <= 0x3AB)) return 1;
  if (c >= 0x3AC && c <= 0x3CE) return -1;
  if (c >= 0x400 && c <= 0x42F) return 1;
  if (c >= 0x430 && c <= 0x45F) return -1;
  return 0;
}

// Each language writes its cards one way: the case of the first letter of every row, as the
// language's first question shows it. The two first rows stand as they were given.
TEST(Translations, EachLanguageStartsItsRowsWithOneCase) {
  for (const LanguageDecks& lang : kLanguages) {
    if (lang.index <= 2 || lang.index == 6) continue;  // source decks; Chinese has no case
    SCOPED_TRACE(lang.name);
    auto first_case = [](std::string_view text) {
      const std::vector<char32_t> chars = decode_utf8(text).value();
      for (char32_t c : chars)
        if (int k = letter_case(c)) return k;
      return 0;
    };
    const int want = first_case(lang.question_first);
    ASSERT_NE(want, 0);
    for (const auto& [kind, deck] :
         {std::pair{"question", lang.decks->question}, std::pair{"dare", lang.decks->dare}}) {
      for (std::size_t row = 1; row < deck.size(); ++row)
        EXPECT_EQ(first_case(deck[row]), want) << kind << " row " << row << ": " << deck[row];
    }
  }
}

// The words of a text, leaving out what stands inside guillemets: a quoted message keeps its
// own form of address.
std::vector<std::u32string> words_outside_quotes(std::string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  bool quoted = false;
  const auto flush = [&] {
    if (!word.empty() && !quoted) words.push_back(word);
    word.clear();
  };
  const std::vector<char32_t> chars = decode_utf8(text).value();
  for (char32_t c : chars) {
    if (letter_case(c) != 0) {
      word += c;
      continue;
    }
    flush();
    if (c == 0xAB) quoted = true;
    if (c == 0xBB) quoted = false;
  }
  flush();
  return words;
}

// French speaks to the player as "vous" and Greek as "εσύ" on every card, as their first
// questions do.
TEST(Translations, FrenchAndGreekKeepOneFormOfAddress) {
  struct Case {
    const char* language;
    const TruthDareDecks* decks;
    std::set<std::u32string> other_form;
  };
  const Case cases[] = {
      {"French", &french_decks, {U"tu", U"te", U"t", U"toi", U"ton", U"ta", U"tes"}},
      {"Greek", &greek_decks, {U"σας", U"εσείς"}},
  };
  for (const Case& c : cases) {
    for (const auto& [kind, deck] :
         {std::pair{"question", c.decks->question}, std::pair{"dare", c.decks->dare}}) {
      for (std::size_t row = 1; row < deck.size(); ++row)
        for (const std::u32string& w : words_outside_quotes(deck[row]))
          EXPECT_FALSE(c.other_form.contains(w))
              << c.language << ' ' << kind << " row " << row << ": " << deck[row];
    }
  }
  // Words are whole ("toi" of "dis-toi" is one, "tout" holds none) and quotes are left out.
  EXPECT_EQ(words_outside_quotes("dis-toi tout « je t'aime »"),
            (std::vector<std::u32string>{U"dis", U"toi", U"tout"}));
}

// French holds "?", "!", ":", ";" and the guillemets to their words with a narrow no-break
// space, never a plain one, so a line never starts with one of them.
TEST(Translations, FrenchPunctuationHoldsToItsWordWithANarrowNoBreakSpace) {
  for (const auto& [kind, deck] :
       {std::pair{"question", french_decks.question}, std::pair{"dare", french_decks.dare}}) {
    for (std::size_t row = 1; row < deck.size(); ++row) {
      const std::vector<char32_t> text = decode_utf8(deck[row]).value();
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool closing = c == U'?' || c == U'!' || c == U':' || c == U';' || c == 0xBB;
        if (closing) {
          EXPECT_TRUE(i > 0 && text[i - 1] == 0x202F)
              << kind << " row " << row << ": " << deck[row];
        }
        if (c == 0xAB) {
          EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == 0x202F)
              << kind << " row " << row << ": " << deck[row];
        }
      }
    }
  }
}

// No dare sends a player out into the street (a minute of silence is kept in the room).
TEST(Translations, NoDareSendsThePlayerIntoTheStreet) {
  const std::pair<const TruthDareDecks*, std::vector<std::string_view>> cases[] = {
      {&french_decks, {"rue"}},     {&italian_decks, {"strada"}},
      {&german_decks, {"Straße"}},  {&spanish_decks, {"calle"}},
      {&portuguese_decks, {"rua"}}, {&russian_decks, {"улиц"}},
      {&greek_decks, {"δρόμο"}},    {&japanese_decks, {"dōro", "michi no mannaka"}},
  };
  for (const auto& [decks, words] : cases)
    for (std::string_view text : decks->dare)
      for (std::string_view w : words) EXPECT_EQ(text.find(w), std::string_view::npos) << text;
}

// Japanese cards are written in Latin letters (macrons on long vowels), never in
// kana or kanji.
TEST(Translations, JapaneseTextsUseLatinLetters) {
  const ShortCards& ja = short_cards_of(7);
  std::vector<std::string_view> texts{ja.song, ja.choose_your_own};
  for (Deck deck : {japanese_decks.question, japanese_decks.dare, ja.luck_two_player}) {
    texts.insert(texts.end(), deck.begin(), deck.end());
  }
  for (std::string_view text : texts) {
    const auto code_points = decode_utf8(text);
    ASSERT_TRUE(code_points.has_value()) << text;
    for (char32_t cp : *code_points) {
      const bool kana_or_kanji = (cp >= 0x3000 && cp <= 0x30FF) ||  // kana, CJK punctuation
                                 (cp >= 0x3400 && cp <= 0x9FFF) ||  // kanji
                                 (cp >= 0xFF00 && cp <= 0xFFEF);    // full-width forms
      EXPECT_FALSE(kana_or_kanji) << "\"" << text << "\" has U+" << std::hex
                                  << static_cast<std::uint32_t>(cp);
    }
  }
}

}  // namespace
}  // namespace dicedare
