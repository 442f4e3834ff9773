// The headings of open cards in every language.
#include "cards/card_kinds.h"
#include "cards/languages.h"

namespace dicedare {

// The headings are filled in by position, so each language must keep this order, ending with the
// power-up; two swapped strings would still compile and put the wrong heading on a card. extern
// gives the const object external linkage, so that other source files can refer to it.
extern const CardTitles english_titles{"Question", "Dare",          "Luck",    "Song",
                                       "Continue", "Your own dare", "Power-up"};
extern const CardTitles turkish_titles{"Soru",  "Ceza",          "Şans",     "Şarkı",
                                       "Devam", "Kendi cezanız", "Güç kartı"};
extern const CardTitles french_titles{
    "Question", "Action", "Chance", "Chanson", "On continue", "Votre propre gage", "Bonus"};
extern const CardTitles italian_titles{
    "Domanda", "Obbligo", "Fortuna", "Canzone", "Avanti", "La vostra penitenza", "Potere"};
extern const CardTitles german_titles{
    "Frage", "Pflicht", "Glück", "Lied", "Weiter", "Eure eigene Aufgabe", "Bonuskarte"};
extern const CardTitles chinese_titles{"真心話", "大冒險",   "運氣",  "唱歌",
                                       "繼續",   "自選懲罰", "道具卡"};
extern const CardTitles japanese_titles{"質問",   "罰ゲーム",           "運試し",      "歌",
                                        "つづく", "自分たちの罰ゲーム", "パワーアップ"};
extern const CardTitles russian_titles{"Вопрос", "Действие",     "Удача", "Песня",
                                       "Дальше", "Своё задание", "Бонус"};
extern const CardTitles greek_titles{
    "Ερώτηση", "Θάρρος", "Τύχη", "Τραγούδι", "Συνέχεια", "Δική σας δοκιμασία", "Κάρτα δύναμης"};
extern const CardTitles portuguese_titles{
    "Pergunta", "Desafio", "Sorte", "Música", "Continua", "Seu próprio desafio", "Poder"};
extern const CardTitles spanish_titles{
    "Pregunta", "Reto", "Suerte", "Canción", "Sigue", "Vuestro propio reto", "Poder"};

// The kind's row holds a pointer to a CardTitles member, which is applied to the language's own
// titles: Dare selects the dare member, so Turkish gives "Ceza". New kinds therefore need no
// branch here.
std::string_view card_title(CardKind kind, std::int32_t language) {
  const Language* lang = language_of(language);
  const CardKindInfo* info = card_kind_info(kind);
  if (!lang || !info) return {};
  return lang->titles.*info->title;
}

// A power-up is not a CardKind and has no row in card_kinds, so its heading is read directly.
std::string_view power_up_title(std::int32_t language) {
  const Language* lang = language_of(language);
  return lang ? lang->titles.power_up : std::string_view();
}

}  // namespace dicedare
