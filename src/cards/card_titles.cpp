// The headings of open cards, in the order of the language table.
#include <array>

#include "cards/card_kinds.h"
#include "locale/language.h"

namespace dicedare {

namespace {
struct Titles {
  std::string_view question, dare, luck, song, go_on, own_dare, power_up;
};

constexpr std::array<Titles, 11> titles = {{
    {"Question", "Dare", "Luck", "Song", "Continue", "Your own dare", "Power-up"},
    {"Soru", "Ceza", "Şans", "Şarkı", "Devam", "Kendi cezanız", "Güç kartı"},
    {"Question", "Action", "Chance", "Chanson", "On continue", "Votre propre gage", "Bonus"},
    {"Domanda", "Obbligo", "Fortuna", "Canzone", "Avanti", "La vostra penitenza", "Potere"},
    {"Frage", "Pflicht", "Glück", "Lied", "Weiter", "Eure eigene Aufgabe", "Bonuskarte"},
    {"真心話", "大冒險", "運氣", "唱歌", "繼續", "自選懲罰", "道具卡"},
    {"質問", "罰ゲーム", "運試し", "歌", "つづく", "自分たちの罰ゲーム", "パワーアップ"},
    {"Вопрос", "Действие", "Удача", "Песня", "Дальше", "Своё задание", "Бонус"},
    {"Ερώτηση", "Θάρρος", "Τύχη", "Τραγούδι", "Συνέχεια", "Δική σας δοκιμασία", "Κάρτα δύναμης"},
    {"Pergunta", "Desafio", "Sorte", "Música", "Continua", "Seu próprio desafio", "Poder"},
    {"Pregunta", "Reto", "Suerte", "Canción", "Sigue", "Vuestro propio reto", "Poder"},
}};
}  // namespace

std::string_view card_title(CardKind kind, std::int32_t language) {
  if (!is_language(language)) return {};
  const Titles& t = titles[static_cast<std::size_t>(language - 1)];
  switch (kind) {
    case CardKind::Question: return t.question;
    case CardKind::Dare: return t.dare;
    case CardKind::Luck: return t.luck;
    case CardKind::Song: return t.song;
    case CardKind::Continue: return t.go_on;
    case CardKind::ChooseYourOwn: return t.own_dare;
    case CardKind::None: return {};
  }
  return {};
}

std::string_view power_up_title(std::int32_t language) {
  return is_language(language) ? titles[static_cast<std::size_t>(language - 1)].power_up
                               : std::string_view();
}

}  // namespace dicedare
