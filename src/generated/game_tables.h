#pragma once
// Written by tools/make_scenes.py from data/game_tables.json, the tables the scene files
// are made from: edit that file and run the script again rather than editing this one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// clang-format off
namespace dicedare::tables {

// The languages in the order of the language index (1, 2, ...): the code of its text
// file, its name in English, the script field holding its label texts and the suffix
// of its card and custom-dare operations.
struct LanguageRow {
  std::string_view code, name, label_field, suffix;
};
inline constexpr std::array<LanguageRow, 11> language_rows = {{
    {"en", "English", "eng", "eng"},
    {"tr", "Turkish", "tr", ""},
    {"fr", "French", "fr", "fr"},
    {"it", "Italian", "ıtaly", "ıt"},
    {"de", "German", "ger", "alm"},
    {"zh", "Chinese", "chın", "cın"},
    {"ja", "Japanese", "japon", "jap"},
    {"ru", "Russian", "rusca", "rus"},
    {"el", "Greek", "ynnca", "yun"},
    {"pt", "Portuguese", "portk", "por"},
    {"es", "Spanish", "ıspn", "ısp"},
}};

// The texts the program shows itself, in every language, in the order of language_rows.
struct ProgramTexts {
  std::string_view card_question;
  std::string_view card_dare;
  std::string_view card_luck;
  std::string_view card_song;
  std::string_view card_continue;
  std::string_view card_own_dare;
  std::string_view card_power_up;
};
inline constexpr std::array<ProgramTexts, 11> program_texts = {{
    {  // en
        "Question",
        "Dare",
        "Luck",
        "Song",
        "Continue",
        "Your own dare",
        "Power-up",
    },
    {  // tr
        "Soru",
        "Ceza",
        "Şans",
        "Şarkı",
        "Devam",
        "Kendi cezanız",
        "Güç kartı",
    },
    {  // fr
        "Question",
        "Action",
        "Chance",
        "Chanson",
        "On continue",
        "Votre propre gage",
        "Bonus",
    },
    {  // it
        "Domanda",
        "Obbligo",
        "Fortuna",
        "Canzone",
        "Avanti",
        "La vostra penitenza",
        "Potere",
    },
    {  // de
        "Frage",
        "Pflicht",
        "Glück",
        "Lied",
        "Weiter",
        "Eure eigene Aufgabe",
        "Bonuskarte",
    },
    {  // zh
        "真心話",
        "大冒險",
        "運氣",
        "唱歌",
        "繼續",
        "自選懲罰",
        "道具卡",
    },
    {  // ja
        "質問",
        "罰ゲーム",
        "運試し",
        "歌",
        "つづく",
        "自分たちの罰ゲーム",
        "パワーアップ",
    },
    {  // ru
        "Вопрос",
        "Действие",
        "Удача",
        "Песня",
        "Дальше",
        "Своё задание",
        "Бонус",
    },
    {  // el
        "Ερώτηση",
        "Θάρρος",
        "Τύχη",
        "Τραγούδι",
        "Συνέχεια",
        "Δική σας δοκιμασία",
        "Κάρτα δύναμης",
    },
    {  // pt
        "Pergunta",
        "Desafio",
        "Sorte",
        "Música",
        "Continua",
        "Seu próprio desafio",
        "Poder",
    },
    {  // es
        "Pregunta",
        "Reto",
        "Suerte",
        "Canción",
        "Sigue",
        "Vuestro propio reto",
        "Poder",
    },
}};

// The card kind each square gives, by the kind's mark name ("none": no card), from the
// start on; the squares after the last one listed give none.
inline constexpr std::array<std::string_view, 29> square_card_kinds = {
    "none", "question", "continue", "question", "continue", "continue", "dare", "song", "dare",
    "luck", "question", "dare", "dare", "question", "luck", "continue", "question", "continue",
    "question", "song", "continue", "dare", "continue", "luck", "dare", "luck", "dare", "dare",
    "question"};

enum class SquareFlag { None, Start, Finish };
// How a square of each kind is painted: its fill, the sign in its middle (none for a
// flag) and the flag it carries.
struct SquareLookRow {
  std::string_view kind;
  std::array<std::uint8_t, 3> fill;
  std::string_view sign;
  SquareFlag flag;
};
inline constexpr std::array<SquareLookRow, 8> square_looks = {{
    {"start", {34, 197, 94}, "", SquareFlag::Start},
    {"question", {59, 130, 246}, "?", SquareFlag::None},
    {"dare", {239, 68, 68}, "!", SquareFlag::None},
    {"luck", {250, 190, 30}, "★", SquareFlag::None},
    {"song", {168, 85, 247}, "♪", SquareFlag::None},
    {"continue", {20, 170, 160}, "→", SquareFlag::None},
    {"plain", {91, 74, 138}, "", SquareFlag::None},
    {"finish", {236, 72, 153}, "", SquareFlag::Finish},
}};

// The kinds the legend of the squares names, in its order.
inline constexpr std::array<std::string_view, 5> legend_kinds = {
    "question", "dare", "luck", "song", "continue"};

// The label tables of each screen that follows the language: how many labels it lists,
// and the indexes its script rewrites in the current language (the others keep their
// scene text).
inline constexpr std::size_t menu_label_count = 41;
inline constexpr std::array<int, 35> menu_rewritten_labels = {
    0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
inline constexpr std::size_t board2_label_count = 31;
inline constexpr std::array<int, 27> board2_rewritten_labels = {
    1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30};
inline constexpr std::size_t board4_label_count = 35;
inline constexpr std::array<int, 31> board4_rewritten_labels = {
    0, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34};

// The texts the game writes with the players' names in them, one row per language in
// the order of the language index: {n} is a player's number, {name}, {a} and {b} a
// name.
struct ComposedTexts {
  std::string_view roll;
  std::string_view turn;
  std::string_view wins;
  std::string_view team1_wins;
  std::string_view team2_wins;
  std::string_view roll_named;
  std::string_view turn_named;
  std::string_view wins_named;
  std::string_view pair_wins_named;
  std::string_view next_named;
  std::string_view player;
  std::string_view place1;
  std::string_view place2;
};
inline constexpr std::array<ComposedTexts, 11> composed_texts = {{
    {"Player {n}, roll the dice!", "Player {n}, your turn!", "Player {n} wins!", "Players 1 and 2 win!", "Players 3 and 4 win!", "{name}, roll the dice!", "{name}, your turn!", "{name} wins!", "{a} and {b} win!", "Next: {name}", "Player {n}", "1st", "2nd"},
    {"{n}. oyuncu, zarı at!", "Sıra {n}. oyuncuda!", "{n}. oyuncu kazandı!", "1. ve 2. oyuncu kazandı!", "3. ve 4. oyuncu kazandı!", "{name}, zarı at!", "Sıra sende, {name}!", "{name} kazandı!", "{a} ve {b} kazandı!", "Sıradaki: {name}", "{n}. oyuncu", "1.", "2."},
    {"Joueur {n}, lance le dé !", "Joueur {n}, à toi !", "Le joueur {n} gagne !", "Les joueurs 1 et 2 gagnent !", "Les joueurs 3 et 4 gagnent !", "{name}, lance le dé !", "{name}, à toi !", "{name} gagne !", "{a} et {b} gagnent !", "Ensuite : {name}", "Joueur {n}", "1er", "2e"},
    {"Giocatore {n}, tira il dado!", "Giocatore {n}, tocca a te!", "Vince il giocatore {n}!", "Vincono i giocatori 1 e 2!", "Vincono i giocatori 3 e 4!", "{name}, tira il dado!", "{name}, tocca a te!", "Vince {name}!", "Vincono {a} e {b}!", "Prossimo: {name}", "Giocatore {n}", "1°", "2°"},
    {"Spieler {n}, würfle!", "Spieler {n}, du bist dran!", "Spieler {n} gewinnt!", "Spieler 1 und 2 gewinnen!", "Spieler 3 und 4 gewinnen!", "{name}, würfle!", "{name}, du bist dran!", "{name} gewinnt!", "{a} und {b} gewinnen!", "Als Nächstes: {name}", "Spieler {n}", "1.", "2."},
    {"玩家 {n}，擲骰子吧！", "輪到玩家 {n}！", "玩家 {n} 獲勝！", "玩家 1 和 2 獲勝！", "玩家 3 和 4 獲勝！", "{name}，擲骰子吧！", "輪到{name}！", "{name} 獲勝！", "{a} 和 {b} 獲勝！", "下一位：{name}", "玩家 {n}", "第一名", "第二名"},
    {"Pureiyā {n}, saikoro o furō!", "Pureiyā {n} no ban!", "Pureiyā {n} no kachi!", "Pureiyā 1 to 2 no kachi!", "Pureiyā 3 to 4 no kachi!", "{name}, saikoro o furō!", "{name} no ban!", "{name} no kachi!", "{a} to {b} no kachi!", "Tsugi: {name}", "Pureiyā {n}", "1-i", "2-i"},
    {"Игрок {n}, бросай кубик!", "Игрок {n}, твой ход!", "Игрок {n} победил!", "Игроки 1 и 2 победили!", "Игроки 3 и 4 победили!", "{name}, бросай кубик!", "{name}, твой ход!", "{name} побеждает!", "{a} и {b} побеждают!", "Следующий: {name}", "Игрок {n}", "1-е место", "2-е место"},
    {"Παίκτη {n}, ρίξε το ζάρι!", "Παίκτη {n}, σειρά σου!", "Ο παίκτης {n} κερδίζει!", "Οι παίκτες 1 και 2 κερδίζουν!", "Οι παίκτες 3 και 4 κερδίζουν!", "{name}, ρίξε το ζάρι!", "{name}, σειρά σου!", "Κερδίζει: {name}!", "Κερδίζουν: {a} και {b}!", "Επόμενος: {name}", "Παίκτης {n}", "1η θέση", "2η θέση"},
    {"Jogador {n}, jogue o dado!", "Jogador {n}, sua vez!", "O jogador {n} venceu!", "Os jogadores 1 e 2 venceram!", "Os jogadores 3 e 4 venceram!", "{name}, jogue o dado!", "{name}, sua vez!", "{name} venceu!", "{a} e {b} venceram!", "Próximo: {name}", "Jogador {n}", "1º", "2º"},
    {"Jugador {n}, ¡tira el dado!", "Jugador {n}, ¡te toca!", "¡Gana el jugador {n}!", "¡Ganan los jugadores 1 y 2!", "¡Ganan los jugadores 3 y 4!", "{name}, ¡tira el dado!", "{name}, ¡te toca!", "¡Gana {name}!", "¡Ganan {a} y {b}!", "Siguiente: {name}", "Jugador {n}", "1.º", "2.º"},
}};

}  // namespace dicedare::tables
// clang-format on
