/*
 * Holds the game's fixed data as compile-time tables with no functions: languages and their texts,
 * board squares and their looks, and the labels each screen rewrites. Position ties the language
 * tables together: row n of `language_rows` and of `program_texts` is the same language, and
 * cards/languages.h joins the two with the decks into `languages`. The square tables are tied by
 * name instead: a kind from `square_card_kinds` or `legend_kinds` is to be found in `square_looks`
 * by its text. Being `inline constexpr`, each table is one object shared by the files that include
 * it and needs no set-up at run time.
 */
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
  // The rows fill these by position, and since the four share one type, two swapped strings would
  // compile. `Language` in cards/languages.h lists suffix before label_field; that does no harm,
  // because `make_languages` picks the members by name. Several label_field and suffix values
  // contain the Turkish dotless "ı" (`ıtaly`, `chın`, `ısp`), a different character from "i", so
  // they must be kept exactly as written to match.
  std::string_view code, name, label_field, suffix;
};
// The language index is the position plus one: "fr" stands at position 2 and so has index 3.
// Moving a row changes the meaning of an index held elsewhere. `language_count` is the size of
// this array, and static assertions in cards/languages.h compare its codes one by one with
// `language_decks`, so a row added or moved here alone stops the build. The outer double braces
// are needed because `std::array` wraps a plain array.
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

// The texts the program shows itself, in every language, in the order of language_rows;
// in those that name players the game fills in {n} (a player's number), {name}, {a}, {b}.
struct ProgramTexts {
  // The card headings begin here. The first five follow the order of `legend_kinds`: question,
  // dare, luck, song, continue.
  std::string_view card_question;
  std::string_view card_dare;
  std::string_view card_luck;
  std::string_view card_song;
  // The translated heading, not to be mixed up with `continue_card` in cards/deck_tables.h, which
  // is the one fixed text "CONTINUE".
  std::string_view card_continue;
  // This heading and the next have no kind of their own in `square_card_kinds`, so a square's kind
  // alone never selects them.
  std::string_view card_own_dare;
  std::string_view card_power_up;
  std::string_view advert_title;
  std::string_view advert_rewarded;
  std::string_view advert_goes_on;
  // Here {n} is a number of seconds, not a player: 5 gives "Ends in 5 s". Turkish and Chinese
  // start with the number, so it has to be filled in where the mark stands and cannot be appended.
  std::string_view advert_ends_in;
  std::string_view advert_can_close;
  std::string_view advert_watch_to_end;
  std::string_view advert_reward_earned;
  std::string_view not_saved;
  std::string_view not_saved_closing;
  // {dir} is the data directory of the game already running. `--data-dir` is an option the player
  // types, so it stays untranslated in every row.
  std::string_view already_running;
  std::string_view page_no_storage;
  // The page texts speak of the browser, unlike the shorter `not_saved`. This one and the next
  // form a pair: saving has stopped, saving works again.
  std::string_view page_not_saved;
  std::string_view page_saved_again;
  std::string_view page_put_aside;
  // Used with a player's number. The place of {n} varies: 2 gives "Player 2, roll the dice!" in
  // English but "2. oyuncu, zarı at!" in Turkish, so a translation must carry the mark itself.
  std::string_view roll;
  std::string_view your_turn;
  std::string_view wins;
  // The pairs are fixed in the wording, 1 with 2 and 3 with 4, so this text and the next have no
  // mark to fill in.
  std::string_view team1_wins;
  std::string_view team2_wins;
  // From here to `next_named` the texts take names where the earlier ones take numbers. They are
  // whole sentences of their own, since the wording can change with the form: Turkish has "Sıra
  // {n}. oyuncuda!" but "Sıra sende, {name}!".
  std::string_view roll_named;
  std::string_view turn_named;
  std::string_view wins_named;
  // The only text with two names, and so with marks {a} and {b} instead of {name}.
  std::string_view pair_wins_named;
  std::string_view next_named;
  // Not a building block for the sentences above: Greek has "Παίκτης {n}" here but "Παίκτη {n}"
  // when the player is addressed, so joining this to another text would give wrong grammar.
  std::string_view player;
  // Only two places have a text; a third would need a new member and a string in each of the 11
  // rows.
  std::string_view place1;
  std::string_view place2;
};
// Each row lists 34 strings in the order of the members of `ProgramTexts`. A string left out moves
// the later ones up by one member and leaves the last one empty, still without an error, because a
// shorter initialiser is allowed. The rows carry no code of their own: `make_languages` pairs them
// with `language_rows` by position alone, and the assertions in cards/languages.h do not look at
// this table. Two rows in the wrong order would therefore build and show one language's texts
// under another.
inline constexpr std::array<ProgramTexts, 11> program_texts = {{
    {  // en
        "Question",
        "Dare",
        "Luck",
        "Song",
        "Continue",
        "Your own dare",
        "Power-up",
        "Advertisement",
        "Rewarded video",
        "The game goes on after this ad",
        "Ends in {n} s",
        "You can close it now",
        "Watch to the end to earn your reward",
        "Reward earned!",
        "Progress is not being saved",
        "Could not save",
        "Dice & Dare is already running with its data in {dir}. Close that game first, or start this one with another --data-dir.",
        "This browser keeps nothing for this page (private browsing?): the game plays on, but lives and settings are forgotten when the page closes.",
        "Progress is not being saved in this browser: the game plays on.",
        "Progress is being saved again.",
        "The saved progress was damaged and has been put aside: the game starts afresh.",
        "Player {n}, roll the dice!",
        "Player {n}, your turn!",
        "Player {n} wins!",
        "Players 1 and 2 win!",
        "Players 3 and 4 win!",
        "{name}, roll the dice!",
        "{name}, your turn!",
        "{name} wins!",
        "{a} and {b} win!",
        "Next: {name}",
        "Player {n}",
        "1st",
        "2nd",
    },
    {  // tr
        "Soru",
        "Ceza",
        "Şans",
        "Şarkı",
        "Devam",
        "Kendi cezanız",
        "Güç kartı",
        "Reklam",
        "Ödüllü video",
        "Oyun bu reklamdan sonra devam ediyor",
        "{n} sn sonra bitiyor",
        "Artık kapatabilirsin",
        "Ödülünü kazanmak için sonuna kadar izle",
        "Ödül kazanıldı!",
        "İlerleme kaydedilmiyor",
        "Kaydedilemedi",
        "Dice & Dare zaten açık, verileri {dir} içinde. Önce o oyunu kapat ya da bunu başka bir --data-dir ile başlat.",
        "Bu tarayıcı bu sayfa için hiçbir şey saklamıyor (gizli gezinti mi?): oyun sürüyor, ama sayfa kapanınca canlar ve ayarlar unutulur.",
        "İlerleme bu tarayıcıda kaydedilmiyor: oyun sürüyor.",
        "İlerleme yeniden kaydediliyor.",
        "Kayıtlı ilerleme bozulmuştu ve bir kenara kondu: oyun baştan başlıyor.",
        "{n}. oyuncu, zarı at!",
        "Sıra {n}. oyuncuda!",
        "{n}. oyuncu kazandı!",
        "1. ve 2. oyuncu kazandı!",
        "3. ve 4. oyuncu kazandı!",
        "{name}, zarı at!",
        "Sıra sende, {name}!",
        "{name} kazandı!",
        "{a} ve {b} kazandı!",
        "Sıradaki: {name}",
        "{n}. oyuncu",
        "1.",
        "2.",
    },
    {  // fr
        "Question",
        "Gage",
        "Chance",
        "Chanson",
        "On continue",
        "Votre propre gage",
        "Bonus",
        "Publicité",
        "Vidéo récompensée",
        "La partie reprend après cette pub",
        "Fin dans {n} s",
        "Vous pouvez la fermer maintenant",
        "Regardez-la jusqu'au bout pour gagner votre récompense",
        "Récompense gagnée !",
        "La progression n'est pas enregistrée",
        "Enregistrement impossible",
        "Dice & Dare est déjà ouvert avec ses données dans {dir}. Fermez d'abord cette partie, ou lancez celle-ci avec un autre --data-dir.",
        "Ce navigateur ne garde rien pour cette page (navigation privée ?) : le jeu continue, mais les vies et les réglages seront oubliés à la fermeture de la page.",
        "La progression n'est pas enregistrée dans ce navigateur : le jeu continue.",
        "La progression est de nouveau enregistrée.",
        "La progression enregistrée était endommagée et a été mise de côté : le jeu repart de zéro.",
        "Joueur {n}, lance le dé !",
        "Joueur {n}, à toi !",
        "Le joueur {n} gagne !",
        "Les joueurs 1 et 2 gagnent !",
        "Les joueurs 3 et 4 gagnent !",
        "{name}, lance le dé !",
        "{name}, à toi !",
        "{name} gagne !",
        "{a} et {b} gagnent !",
        "Ensuite : {name}",
        "Joueur {n}",
        "1er",
        "2e",
    },
    {  // it
        "Domanda",
        "Penitenza",
        "Fortuna",
        "Canzone",
        "Avanti",
        "La vostra penitenza",
        "Carta bonus",
        "Pubblicità",
        "Video con premio",
        "Il gioco riprende dopo questa pubblicità",
        "Finisce tra {n} s",
        "Ora puoi chiuderla",
        "Guardala fino alla fine per ottenere il premio",
        "Premio ottenuto!",
        "I progressi non vengono salvati",
        "Salvataggio non riuscito",
        "Dice & Dare è già aperto con i suoi dati in {dir}. Chiudi prima quel gioco, oppure avvia questo con un altro --data-dir.",
        "Questo browser non conserva nulla per questa pagina (navigazione privata?): il gioco continua, ma vite e impostazioni si perdono quando la pagina si chiude.",
        "I progressi non vengono salvati in questo browser: il gioco continua.",
        "I progressi vengono di nuovo salvati.",
        "I progressi salvati erano danneggiati e sono stati messi da parte: il gioco riparte da capo.",
        "Giocatore {n}, tira il dado!",
        "Giocatore {n}, tocca a te!",
        "Vince il giocatore {n}!",
        "Vincono i giocatori 1 e 2!",
        "Vincono i giocatori 3 e 4!",
        "{name}, tira il dado!",
        "{name}, tocca a te!",
        "Vince {name}!",
        "Vincono {a} e {b}!",
        "Prossimo: {name}",
        "Giocatore {n}",
        "1°",
        "2°",
    },
    {  // de
        "Frage",
        "Aufgabe",
        "Glück",
        "Lied",
        "Weiter",
        "Eure eigene Aufgabe",
        "Bonuskarte",
        "Werbung",
        "Video mit Belohnung",
        "Nach dieser Werbung geht das Spiel weiter",
        "Endet in {n} s",
        "Du kannst sie jetzt schließen",
        "Schau bis zum Ende, um deine Belohnung zu bekommen",
        "Belohnung erhalten!",
        "Der Fortschritt wird nicht gespeichert",
        "Speichern fehlgeschlagen",
        "Dice & Dare läuft schon mit seinen Daten in {dir}. Schließe zuerst jenes Spiel oder starte dieses mit einem anderen --data-dir.",
        "Dieser Browser speichert nichts für diese Seite (privates Surfen?): Das Spiel läuft weiter, aber Leben und Einstellungen gehen verloren, wenn die Seite geschlossen wird.",
        "Der Fortschritt wird in diesem Browser nicht gespeichert: Das Spiel läuft weiter.",
        "Der Fortschritt wird wieder gespeichert.",
        "Der gespeicherte Fortschritt war beschädigt und wurde beiseitegelegt: Das Spiel beginnt von vorn.",
        "Spieler {n}, würfle!",
        "Spieler {n}, du bist dran!",
        "Spieler {n} gewinnt!",
        "Spieler 1 und 2 gewinnen!",
        "Spieler 3 und 4 gewinnen!",
        "{name}, würfle!",
        "{name}, du bist dran!",
        "{name} gewinnt!",
        "{a} und {b} gewinnen!",
        "Als Nächstes: {name}",
        "Spieler {n}",
        "1.",
        "2.",
    },
    {  // zh
        "真心話",
        "大冒險",
        "運氣",
        "唱歌",
        "繼續",
        "自選大冒險",
        "道具卡",
        "廣告",
        "獎勵影片",
        "廣告結束後遊戲繼續",
        "{n} 秒後結束",
        "現在可以關閉了",
        "看完整段影片即可獲得獎勵",
        "已獲得獎勵！",
        "進度目前沒有儲存",
        "無法儲存",
        "Dice & Dare 已經在執行，資料位於 {dir}。請先關閉那個遊戲，或用另一個 --data-dir 啟動這個遊戲。",
        "這個瀏覽器不為此頁面保存任何資料（無痕模式？）：遊戲可以繼續，但關閉頁面後，命和設定都會消失。",
        "進度目前無法儲存在這個瀏覽器中：遊戲照常進行。",
        "進度又開始儲存了。",
        "已儲存的進度已損壞，已移到一旁：遊戲重新開始。",
        "玩家 {n}，擲骰子吧！",
        "輪到玩家 {n}！",
        "玩家 {n} 獲勝！",
        "玩家 1 和 2 獲勝！",
        "玩家 3 和 4 獲勝！",
        "{name}，擲骰子吧！",
        "輪到{name}！",
        "{name} 獲勝！",
        "{a} 和 {b} 獲勝！",
        "下一位：{name}",
        "玩家 {n}",
        "第一名",
        "第二名",
    },
    {  // ja
        "Shitsumon",
        "Batsu-gēmu",
        "Un",
        "Uta",
        "Tsuzuku",
        "Jisaku no batsu",
        "Aitemu kādo",
        "Kōkoku",
        "Hōshū-tsuki dōga",
        "Kono kōkoku no ato, gēmu ga tsuzukimasu",
        "Ato {n} byō",
        "Mō tojirareru yo",
        "Saigo made miru to hōshū ga moraemasu",
        "Hōshū getto!",
        "Shinkō ga hozon sarete imasen",
        "Hozon dekimasen deshita",
        "Dice & Dare wa sude ni {dir} no dēta de ugoite imasu. Saki ni sono gēmu o tojiru ka, betsu no --data-dir de kore o kidō shite kudasai.",
        "Kono burauza wa kono pēji no dēta o nokoshimasen (puraibēto mōdo?): gēmu wa tsuzukimasu ga, pēji o tojiru to raifu to settei wa kiemasu.",
        "Kono burauza de wa shinkō ga hozon sarete imasen: gēmu wa tsuzukimasu.",
        "Shinkō ga mata hozon sarete imasu.",
        "Hozon sareta shinkō ga kowarete ita no de, betsu ni shimaimashita: gēmu wa saisho kara hajimarimasu.",
        "Pureiyā {n}, saikoro o furō!",
        "Pureiyā {n} no ban!",
        "Pureiyā {n} no kachi!",
        "Pureiyā 1 to 2 no kachi!",
        "Pureiyā 3 to 4 no kachi!",
        "{name}, saikoro o furō!",
        "{name} no ban!",
        "{name} no kachi!",
        "{a} to {b} no kachi!",
        "Tsugi: {name}",
        "Pureiyā {n}",
        "1-i",
        "2-i",
    },
    {  // ru
        "Вопрос",
        "Задание",
        "Удача",
        "Песня",
        "Дальше",
        "Своё задание",
        "Бонус",
        "Реклама",
        "Видео с наградой",
        "После этой рекламы игра продолжится",
        "Закончится через {n} с",
        "Теперь её можно закрыть",
        "Досмотри до конца, чтобы получить награду",
        "Награда получена!",
        "Прогресс не сохраняется",
        "Не удалось сохранить",
        "Dice & Dare уже запущена, её данные в {dir}. Сначала закрой ту игру или запусти эту с другим --data-dir.",
        "Этот браузер ничего не хранит для этой страницы (приватный режим?): игра продолжается, но жизни и настройки забудутся, когда страница закроется.",
        "Прогресс не сохраняется в этом браузере: игра продолжается.",
        "Прогресс снова сохраняется.",
        "Сохранённый прогресс был повреждён и отложен в сторону: игра начинается заново.",
        "Игрок {n}, бросай кубик!",
        "Игрок {n}, твой ход!",
        "Игрок {n} победил!",
        "Игроки 1 и 2 победили!",
        "Игроки 3 и 4 победили!",
        "{name}, бросай кубик!",
        "{name}, твой ход!",
        "{name} побеждает!",
        "{a} и {b} побеждают!",
        "Следующий: {name}",
        "Игрок {n}",
        "1-е место",
        "2-е место",
    },
    {  // el
        "Ερώτηση",
        "Δοκιμασία",
        "Τύχη",
        "Τραγούδι",
        "Συνέχεια",
        "Δική σας δοκιμασία",
        "Κάρτα δύναμης",
        "Διαφήμιση",
        "Βίντεο με ανταμοιβή",
        "Το παιχνίδι συνεχίζεται μετά τη διαφήμιση",
        "Τελειώνει σε {n} δ",
        "Μπορείς να την κλείσεις τώρα",
        "Δες τη μέχρι το τέλος για να πάρεις την ανταμοιβή σου",
        "Κέρδισες την ανταμοιβή!",
        "Η πρόοδος δεν αποθηκεύεται",
        "Η αποθήκευση απέτυχε",
        "Το Dice & Dare τρέχει ήδη με τα δεδομένα του στο {dir}. Κλείσε πρώτα εκείνο το παιχνίδι ή ξεκίνα αυτό με άλλο --data-dir.",
        "Αυτό το πρόγραμμα περιήγησης δεν κρατά τίποτα για αυτή τη σελίδα (ιδιωτική περιήγηση;): το παιχνίδι συνεχίζεται, αλλά οι ζωές και οι ρυθμίσεις χάνονται όταν κλείσει η σελίδα.",
        "Η πρόοδος δεν αποθηκεύεται σε αυτό το πρόγραμμα περιήγησης: το παιχνίδι συνεχίζεται.",
        "Η πρόοδος αποθηκεύεται ξανά.",
        "Η αποθηκευμένη πρόοδος είχε χαλάσει και μπήκε στην άκρη: το παιχνίδι ξεκινά από την αρχή.",
        "Παίκτη {n}, ρίξε το ζάρι!",
        "Παίκτη {n}, σειρά σου!",
        "Ο παίκτης {n} κερδίζει!",
        "Οι παίκτες 1 και 2 κερδίζουν!",
        "Οι παίκτες 3 και 4 κερδίζουν!",
        "{name}, ρίξε το ζάρι!",
        "{name}, σειρά σου!",
        "Κερδίζει: {name}!",
        "Κερδίζουν: {a} και {b}!",
        "Επόμενος: {name}",
        "Παίκτης {n}",
        "1η θέση",
        "2η θέση",
    },
    {  // pt
        "Pergunta",
        "Desafio",
        "Sorte",
        "Música",
        "Continua",
        "Seu próprio desafio",
        "Carta especial",
        "Anúncio",
        "Vídeo com recompensa",
        "O jogo continua depois deste anúncio",
        "Termina em {n} s",
        "Você já pode fechar",
        "Assista até o fim para ganhar sua recompensa",
        "Recompensa ganha!",
        "O progresso não está sendo salvo",
        "Não foi possível salvar",
        "Dice & Dare já está aberto com os dados em {dir}. Feche aquele jogo primeiro ou inicie este com outro --data-dir.",
        "Este navegador não guarda nada para esta página (navegação privada?): o jogo continua, mas as vidas e as configurações são esquecidas quando a página fecha.",
        "O progresso não está sendo salvo neste navegador: o jogo continua.",
        "O progresso voltou a ser salvo.",
        "O progresso salvo estava danificado e foi deixado de lado: o jogo começa do zero.",
        "Jogador {n}, jogue o dado!",
        "Jogador {n}, sua vez!",
        "O jogador {n} venceu!",
        "Os jogadores 1 e 2 venceram!",
        "Os jogadores 3 e 4 venceram!",
        "{name}, jogue o dado!",
        "{name}, sua vez!",
        "{name} venceu!",
        "{a} e {b} venceram!",
        "Próximo: {name}",
        "Jogador {n}",
        "1º",
        "2º",
    },
    {  // es
        "Pregunta",
        "Reto",
        "Suerte",
        "Canción",
        "Sigue",
        "Vuestro propio reto",
        "Carta especial",
        "Anuncio",
        "Vídeo con recompensa",
        "El juego sigue después de este anuncio",
        "Termina en {n} s",
        "Ya puedes cerrarlo",
        "Míralo hasta el final para ganar tu recompensa",
        "¡Recompensa conseguida!",
        "El progreso no se está guardando",
        "No se pudo guardar",
        "Dice & Dare ya está abierto con sus datos en {dir}. Cierra primero ese juego o inicia este con otro --data-dir.",
        "Este navegador no guarda nada para esta página (¿navegación privada?): el juego sigue, pero las vidas y los ajustes se olvidan al cerrar la página.",
        "El progreso no se está guardando en este navegador: el juego sigue.",
        "El progreso vuelve a guardarse.",
        "El progreso guardado estaba dañado y se ha apartado: el juego empieza de cero.",
        "Jugador {n}, ¡tira el dado!",
        "Jugador {n}, ¡te toca!",
        "¡Gana el jugador {n}!",
        "¡Ganan los jugadores 1 y 2!",
        "¡Ganan los jugadores 3 y 4!",
        "{name}, ¡tira el dado!",
        "{name}, ¡te toca!",
        "¡Gana {name}!",
        "¡Ganan {a} y {b}!",
        "Siguiente: {name}",
        "Jugador {n}",
        "1.º",
        "2.º",
    },
}};

// The card kind each square gives, by the kind's mark name ("none": no card), from the
// start on; the squares after the last one listed give none.
inline constexpr std::array<std::string_view, 29> square_card_kinds = {
    "none", "question", "continue", "question", "continue", "continue", "dare", "song", "dare",
    "luck", "question", "dare", "dare", "question", "luck", "continue", "question", "continue",
    "question", "song", "continue", "dare", "continue", "luck", "dare", "luck", "dare", "dare",
    "question"};

// `None` comes first and so has the value 0, which is what a row without an explicit flag would
// get.
enum class SquareFlag { None, Start, Finish };
// How a square of each kind is painted: its fill, the sign in its middle (none for a
// flag) and the flag it carries.
struct SquareLookRow {
  // The key of the row. The five card kinds of the squares each have a row here, but "none" does
  // not, while "start", "plain" and "finish" occur only in this table. A square without a card
  // therefore needs its look chosen by something other than its card kind.
  std::string_view kind;
  // Three channels of one byte, each 0 to 255. A constant such as 300 does not fit and is refused
  // by the compiler as a narrowing conversion.
  std::array<std::uint8_t, 3> fill;
  // A string and not a single `char`, because signs such as "★", "♪" and "→" take three bytes each
  // in UTF-8.
  std::string_view sign;
  // Set only in the "start" and "finish" rows.
  SquareFlag flag;
};
// Rows are identified by name, so their order carries no meaning, but each name must occur once
// and be spelled as in the other tables. The compiler checks neither: a misspelled kind builds and
// is simply not found by a search.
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
inline constexpr std::size_t menu_label_count = 44;
// 38 of the 44 menu labels; the six left out are 3, 4 and 7 to 10. The numbers are positions in
// the label list, so they must stay below `menu_label_count`, and inserting a label means
// renumbering those after it.
inline constexpr std::array<int, 38> menu_rewritten_labels = {
    0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
// Valid label indexes run from 0 to 30.
inline constexpr std::size_t board2_label_count = 31;
// 27 of 31: labels 0, 4, 5 and 6 are left out. The stated size has to follow the list, because a
// smaller one does not compile and a larger one fills up with zeros, which would mark label 0 for
// rewriting.
inline constexpr std::array<int, 27> board2_rewritten_labels = {
    1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30};
// Valid label indexes run from 0 to 34, four more than on the other board.
inline constexpr std::size_t board4_label_count = 35;
// 31 of 35: labels 3 to 6 are left out. Label 0 is rewritten here but not on the other board, and
// label 3 the other way round, so the two lists cannot stand in for each other even where their
// indexes overlap.
inline constexpr std::array<int, 31> board4_rewritten_labels = {
    0, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34};

}  // namespace dicedare::tables
// clang-format on
