// Luck, song and choose-your-own cards of every language, and the basic board's small decks.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// Constant texts are grouped here into one ShortCards object per language, plus three separate
// decks for the basic board. languages.h refers to the eleven objects, and short_cards_of hands
// one out by language index; the caller then takes the luck deck of its board or one of the two
// single texts. For an index with no language it gets empty decks and empty texts instead, so a
// draw must allow for size zero. The decks are spans over the arrays, which are never changed.
constexpr std::string_view luck_en[] = {
    "offended your luck :)",
    "punish someone you want to do now",
    "take someone's phone",
};

// The Turkish luck deck is the only one that differs between the boards.
constexpr std::string_view luck_tr_two_player[] = {
    "sansına küs:)devam et ceza yapıldı mı kısmında hayır a bas",
    "istediğin birine şuan yapması için ceza ver",
};
// Three rows against two in luck_tr_two_player: index 2 is valid here and out of range there, so a
// draw has to use the size of its own board's deck. Row 0 differs as well: only the two-player
// text also tells the player to continue.
constexpr std::string_view luck_tr_four_player[] = {
    "sansına küs:)ceza yapıldı mı kısmında hayıra bas",
    "istediğin birine şuan yapması için ceza ver",
    "ıstediğin birinin telefonunu kurcala",
};

constexpr std::string_view luck_fr[] = {
    "a offensé votre chance :)",
    "punissez quelqu'un que vous voulez faire maintenant",
    "prenez le téléphone de quelqu'un",
};

// Row 0 of the Italian luck deck has always been shown in English.
constexpr std::string_view luck_it[] = {
    "offended your luck :)",
    "punisci qualcuno che vuoi fare ora",
    "prendi il telefono di qualcuno",
};

constexpr std::string_view luck_de[] = {
    "beleidigt dein Glück :)",
    "bestrafe jemanden, den du jetzt machen willst",
    "nimm jemandes Telefon",
};

constexpr std::string_view luck_zh[] = {
    "冒犯了你的運氣:)",
    "懲罰你現在想要做的人",
    "接一個人的電話",
};

constexpr std::string_view luck_ja[] = {
    "Anata no un o waruku shita:)",
    "Ima yaritai hito o bassuru",
    "dareka no denwa o toru",
};

constexpr std::string_view luck_ru[] = {
    "оскорбил вашу удачу :)",
    "накажи того, кого хочешь сделать сейчас",
    "возьми чей-то телефон",
};

constexpr std::string_view luck_el[] = {
    "προσβάλλεται η τύχη σας :)",
    "τιμωρήστε όποιον θέλετε να κάνετε τώρα",
    "πάρτε το τηλέφωνο κάποιου",
};

constexpr std::string_view luck_pt[] = {
    "ofendeu sua sorte :)",
    "castigue alguém que você quer fazer agora",
    "pegue o telefone de alguém",
};

constexpr std::string_view luck_es[] = {
    "ofendió tu suerte :)",
    "castiga a alguien que quieres hacer ahora",
    "toma el teléfono de alguien",
};

// The basic board draws its question squares from physical exercises.
constexpr std::string_view basic_exercise[] = {
    "şınav çek",
    "mekik çek",
    "duvara tırman",
    "ip atla",
};
constexpr std::string_view basic_dare[] = {
    "eskı sevgılını ara",
    "yolda saygı durusunda dur",
    "son mesajı ac",
    "sıfrenı soyle",
};
constexpr std::string_view basic_luck[] = {
    "sansına kus",
    "ıstedıgın bırıne ceza ver",
    "ıstedıgın bırının tlf kurcala",
    "sanslısın",
};

}  // namespace

// Passing luck_en twice makes both luck decks view the same array, so an edit to a row reaches
// both boards. The last two texts share a type and are told apart by position: the song first,
// then the choose-your-own card.
extern const ShortCards english_short_cards{luck_en, luck_en, "sing aloud", "CHOOSE YOUR PUNISH"};
// The first two arguments name different arrays only here. Both convert to Deck, so exchanging
// them would compile and give each board the other's cards.
extern const ShortCards turkish_short_cards{luck_tr_two_player, luck_tr_four_player,
                                            "YUKSEK SESLE SARKI SOYLE", "KENDI CEZANI SEÇ"};
extern const ShortCards french_short_cards{luck_fr, luck_fr, "chanter à haute voix",
                                           "choisis ton punir"};
extern const ShortCards italian_short_cards{luck_it, luck_it, "canta ad alta voce",
                                            "scegli il tuo castigo"};
extern const ShortCards german_short_cards{luck_de, luck_de, "laut singen", "wähle deine Strafe"};
extern const ShortCards chinese_short_cards{luck_zh, luck_zh, "大聲唱歌", "選擇你的懲罰"};
extern const ShortCards japanese_short_cards{luck_ja, luck_ja, "Koe o dashite utau",
                                             "Anata no batsu o erande kudasai"};
extern const ShortCards russian_short_cards{luck_ru, luck_ru, "петь вслух",
                                            "выбери свое наказание"};
extern const ShortCards greek_short_cards{luck_el, luck_el, "τραγουδάμε δυνατά",
                                          "επιλέξτε την τιμωρία σας"};
extern const ShortCards portuguese_short_cards{luck_pt, luck_pt, "cante em voz alta",
                                               "escolha seu castigo"};
extern const ShortCards spanish_short_cards{luck_es, luck_es, "canta en voz alta",
                                            "elige tu castigo"};

// Language has no field for the basic decks, so no language index leads to them; they are reached
// by name. Each of the three has four rows, 0 to 3.
extern const Deck basic_exercise_deck{basic_exercise};
extern const Deck basic_dare_deck{basic_dare};
extern const Deck basic_luck_deck{basic_luck};

}  // namespace dicedare
