#!/usr/bin/env python3
"""Write the scene files of Dice & Dare.

Every scene of the game is data: the object tree, the looks, the fields each script takes from
its scene and which control calls which operation (docs/scenes.md). This script is the one
place where that data is made; it writes

  assets/scenes/menu.json     scene 0, the main menu
  assets/scenes/board2.json   scene 1, the two-player board
  assets/scenes/board4.json   scene 2, the four-player board
  assets/scenes/basic.json    scene 3, the plain board with its Turkish decks

pretty-printed UTF-8, the same bytes on every run. Edit this script and run it again rather
than editing the JSON by hand:

    python3 tools/make_scenes.py [--out DIR]

Two rules of the runtime shape the files:

* A script looks objects up by name when its scene starts, and a lookup sees only visible
  objects. Everything a script looks up is therefore shown in the file, together with all its
  parents; the script's scene start hides what must start hidden.
* Positions are absolute logical units (1280 x 720, origin top-left, y down) and `pos` is the
  centre of an object. Later objects in tree order are drawn on top and take taps first.

Label tables: each screen that follows the language lists its labels in `dildegiskenleri`
and gives one text table per language. The script of that screen rewrites a fixed set of
indexes every frame; the other indexes keep their scene text. The lists below (MENU_LABELS,
BOARD2_LABELS, BOARD4_LABELS) say which text sits at which index, and `label_tables` checks
that every rewritten index has a translation and every other index a text that needs none.
"""

import argparse
import json
import math
import os
import re
import sys

WIDTH, HEIGHT = 1280, 720

# ---------------------------------------------------------------------------------------------
# Languages

LANGS = ["en", "tr", "fr", "it", "de", "zh", "ja", "ru", "el", "pt", "es"]
# The script field that holds each language's label texts, in the order of the language index.
TABLE_FIELD = {
    "en": "eng", "tr": "tr", "fr": "fr", "it": "ıtaly", "de": "ger", "zh": "chın",
    "ja": "japon", "ru": "rusca", "el": "ynnca", "pt": "portk", "es": "ıspn",
}
LANGUAGE_ICONS = ["icons/lang/%d.png" % i for i in range(12)]  # 0: no language chosen
DEFAULT_LANGUAGE = 1  # English until a language has been chosen and stored


def per_player(template_by_lang, n):
    return {lang: text.format(n=n) for lang, text in template_by_lang.items()}


ROLL = {  # two-player board: whose roll it is
    "en": "Player {n}, roll the dice!",
    "tr": "{n}. oyuncu, zarı at!",
    "fr": "Joueur {n}, lance le dé !",
    "it": "Giocatore {n}, tira il dado!",
    "de": "Spieler {n}, würfle!",
    "zh": "玩家 {n}，擲骰子吧！",
    "ja": "Pureiyā {n}, saikoro o furō!",
    "ru": "Игрок {n}, бросай кубик!",
    "el": "Παίκτη {n}, ρίξε το ζάρι!",
    "pt": "Jogador {n}, jogue o dado!",
    "es": "Jugador {n}, ¡tira el dado!",
}

YOUR_TURN = {  # four-player board: both players of a team move on one roll
    "en": "Player {n}, your turn!",
    "tr": "Sıra {n}. oyuncuda!",
    "fr": "Joueur {n}, à toi !",
    "it": "Giocatore {n}, tocca a te!",
    "de": "Spieler {n}, du bist dran!",
    "zh": "輪到玩家 {n}！",
    "ja": "Pureiyā {n} no ban!",
    "ru": "Игрок {n}, твой ход!",
    "el": "Παίκτη {n}, σειρά σου!",
    "pt": "Jogador {n}, sua vez!",
    "es": "Jugador {n}, ¡te toca!",
}

WINS = {
    "en": "Player {n} wins!",
    "tr": "{n}. oyuncu kazandı!",
    "fr": "Le joueur {n} gagne !",
    "it": "Vince il giocatore {n}!",
    "de": "Spieler {n} gewinnt!",
    "zh": "玩家 {n} 獲勝！",
    "ja": "Pureiyā {n} no kachi!",
    "ru": "Игрок {n} победил!",
    "el": "Ο παίκτης {n} κερδίζει!",
    "pt": "O jogador {n} venceu!",
    "es": "¡Gana el jugador {n}!",
}

T = {}  # every translated text of the game's screens, by key

T["done"] = {
    "en": "Done ✓ +2", "tr": "Yapıldı ✓ +2", "fr": "Fait ✓ +2", "it": "Fatto ✓ +2",
    "de": "Geschafft ✓ +2", "zh": "完成 ✓ +2", "ja": "Dekita ✓ +2", "ru": "Выполнено ✓ +2",
    "el": "Έγινε ✓ +2", "pt": "Feito ✓ +2", "es": "Hecho ✓ +2",
}
T["not_done"] = {
    "en": "Not done", "tr": "Yapılmadı", "fr": "Pas fait", "it": "Non fatto",
    "de": "Nicht geschafft", "zh": "沒完成", "ja": "Dekinakatta", "ru": "Не выполнено",
    "el": "Δεν έγινε", "pt": "Não feito", "es": "No hecho",
}
T["points"] = {
    "en": "Points", "tr": "Puanlar", "fr": "Points", "it": "Punti", "de": "Punkte",
    "zh": "積分", "ja": "Pointo", "ru": "Очки", "el": "Πόντοι", "pt": "Pontos", "es": "Puntos",
}
T["custom"] = {
    "en": "Custom dares", "tr": "Kendi cezaların", "fr": "Gages perso",
    "it": "Le vostre penitenze", "de": "Eigene Aufgaben", "zh": "自訂懲罰",
    "ja": "Jisaku no batsu", "ru": "Свои задания", "el": "Δικές μας δοκιμασίες",
    "pt": "Desafios próprios", "es": "Retos propios",
}
T["menu"] = {
    "en": "Menu", "tr": "Menü", "fr": "Menu", "it": "Menu", "de": "Menü", "zh": "選單",
    "ja": "Menyū", "ru": "Меню", "el": "Μενού", "pt": "Menu", "es": "Menú",
}
T["lets_play"] = {
    "en": "Let's play!", "tr": "Hadi oynayalım!", "fr": "C'est parti !", "it": "Giochiamo!",
    "de": "Los geht's!", "zh": "開始遊戲！", "ja": "Asobō!", "ru": "Играем!", "el": "Πάμε!",
    "pt": "Vamos jogar!", "es": "¡A jugar!",
}
T["classic"] = {
    "en": "Classic cards", "tr": "Klasik kartlar", "fr": "Cartes classiques",
    "it": "Carte classiche", "de": "Klassische Karten", "zh": "經典卡牌",
    "ja": "Kurashikku kādo", "ru": "Классические карты", "el": "Κλασικές κάρτες",
    "pt": "Cartas clássicas", "es": "Cartas clásicas",
}
T["skip"] = {
    "en": "Skip", "tr": "Atla", "fr": "Passer", "it": "Salta", "de": "Aussetzen",
    "zh": "跳過", "ja": "Sukippu", "ru": "Пропуск", "el": "Παράλειψη", "pt": "Pular",
    "es": "Saltar",
}
T["pass"] = {
    "en": "Pass", "tr": "Devret", "fr": "Refiler", "it": "Passa", "de": "Weitergeben",
    "zh": "轉給別人", "ja": "Pasu", "ru": "Передать", "el": "Μεταβίβαση", "pt": "Passar",
    "es": "Pasar",
}
SKIP_GLYPH, PASS_GLYPH = "⊘", "⇄"
T["skip_legend"] = {lang: SKIP_GLYPH + " " + t for lang, t in T["skip"].items()}
T["pass_legend"] = {lang: PASS_GLYPH + " " + t for lang, t in T["pass"].items()}

T["tutorial2"] = {
    "en": "Take turns tapping the dice: your token walks that many squares, and the square it "
          "stops on gives a card – a question to answer honestly, a dare, luck, a song or a free "
          "move. When you have done it, the group taps Done and you earn 2 points. 10 points buy "
          "a Skip and a Pass card. First to the finish wins!",
    "tr": "Sırayla zara dokunun: piyonunuz o kadar kare ilerler ve durduğu kare bir kart verir – "
          "dürüstçe cevaplanacak bir soru, bir ceza, şans, bir şarkı ya da serbest hamle. "
          "Yaptığınızda grup Yapıldı'ya basar ve 2 puan kazanırsınız. 10 puanla bir Atla ve bir "
          "Devret kartı alırsınız. Bitişe ilk varan kazanır!",
    "fr": "Touchez le dé chacun votre tour : votre pion avance d'autant de cases, et la case où "
          "il s'arrête donne une carte – une question à laquelle répondre franchement, un gage, "
          "la chance, une chanson ou un coup libre. Quand c'est fait, le groupe appuie sur Fait "
          "et vous gagnez 2 points. Avec 10 points, achetez une carte Passer et une carte "
          "Refiler. Le premier à l'arrivée gagne !",
    "it": "A turno toccate il dado: la pedina avanza di altrettante caselle e la casella su cui "
          "si ferma dà una carta – una domanda a cui rispondere sinceramente, una penitenza, la "
          "fortuna, una canzone o una mossa libera. Quando l'hai fatto, il gruppo tocca Fatto e "
          "guadagni 2 punti. Con 10 punti compri una carta Salta e una carta Passa. Vince chi "
          "arriva primo al traguardo!",
    "de": "Tippt abwechselnd auf den Würfel: Deine Figur zieht so viele Felder, und das Feld, "
          "auf dem sie landet, gibt eine Karte – eine Frage, die du ehrlich beantwortest, eine "
          "Aufgabe, Glück, ein Lied oder einen freien Zug. Hast du es geschafft, tippt die Gruppe "
          "auf Geschafft und du bekommst 2 Punkte. Für 10 Punkte gibt es eine Aussetzen- und "
          "eine Weitergeben-Karte. Wer zuerst im Ziel ist, gewinnt!",
    "zh": "輪流點擊骰子：棋子會前進相應的格數，停下的格子會給你一張卡，可能是誠實回答的問題、"
          "大冒險、運氣、唱歌或自由移動。完成後，大家點「完成」，你就得到 2 分。10 分可以換一張「跳過」卡"
          "和一張「轉給別人」卡。最先到達終點的人獲勝！",
    "ja": "Junban ni saikoro o tappu shimashō. Koma wa deta me no kazu dake susumi, tomatta masu "
          "de kādo ga demasu – shōjiki ni kotaeru shitsumon, batsu-gēmu, un, uta, soshite jiyū "
          "ni susumeru masu. Dekitara minna de “Dekita” o oshite, 2 pointo getto. 10 pointo de "
          "“Sukippu” to “Pasu” no kādo ga kaemasu. Saki ni gōru shita hito no kachi!",
    "ru": "Касайтесь кубика по очереди: фишка проходит столько клеток, сколько выпало, а клетка, "
          "на которой она остановилась, даёт карту – вопрос, на который нужно честно ответить, "
          "задание, удачу, песню или свободный ход. Когда всё сделано, группа нажимает "
          "«Выполнено», и вы получаете 2 очка. За 10 очков можно купить карты «Пропуск» и "
          "«Передать». Кто первым дойдёт до финиша, тот и победил!",
    "el": "Αγγίξτε το ζάρι με τη σειρά: το πιόνι σας προχωρά τόσα τετράγωνα και το τετράγωνο "
          "όπου σταματά δίνει μια κάρτα – μια ερώτηση που απαντάτε με ειλικρίνεια, μια "
          "δοκιμασία, τύχη, ένα τραγούδι ή μια ελεύθερη κίνηση. Όταν το κάνετε, η παρέα πατά "
          "«Έγινε» και κερδίζετε 2 πόντους. Με 10 πόντους αγοράζετε μια κάρτα Παράλειψη και μια "
          "κάρτα Μεταβίβαση. Όποιος φτάσει πρώτος στο τέρμα κερδίζει!",
    "pt": "Toquem no dado cada um na sua vez: o peão anda esse número de casas, e a casa onde ele "
          "para dá uma carta – uma pergunta para responder com sinceridade, um desafio, sorte, "
          "uma música ou uma jogada livre. Depois de cumprir, o grupo toca em Feito e você ganha "
          "2 pontos. Com 10 pontos você compra uma carta Pular e uma carta Passar. Quem chegar "
          "primeiro ao fim vence!",
    "es": "Tocad el dado por turnos: tu ficha avanza esas casillas y la casilla donde se detiene "
          "da una carta: una pregunta que responder con sinceridad, un reto, suerte, una canción "
          "o un movimiento libre. Cuando lo hayas hecho, el grupo toca Hecho y ganas 2 puntos. "
          "Con 10 puntos compras una carta Saltar y una carta Pasar. ¡Gana quien llegue primero "
          "a la meta!",
}

T["tutorial4"] = {
    "en": "Two teams: Players 1 and 2 against Players 3 and 4. One roll moves both tokens of a "
          "team, and each square gives a card – a question to answer honestly, a dare, luck, a "
          "song or a free move. When it is done, the group taps Done and both players of the "
          "team earn 2 points. 10 points buy a Skip and a Pass card. Race to the finish!",
    "tr": "İki takım: 1. ve 2. oyuncular, 3. ve 4. oyunculara karşı. Bir zar atışı takımın iki "
          "piyonunu birden yürütür ve her kare bir kart verir – dürüstçe cevaplanacak bir soru, "
          "bir ceza, şans, bir şarkı ya da serbest hamle. Yapıldığında grup Yapıldı'ya basar ve "
          "takımın iki oyuncusu da 2 puan kazanır. 10 puanla bir Atla ve bir Devret kartı "
          "alınır. Bitişe koşun!",
    "fr": "Deux équipes : les joueurs 1 et 2 contre les joueurs 3 et 4. Un lancer fait avancer "
          "les deux pions d'une équipe, et chaque case donne une carte – une question à laquelle "
          "répondre franchement, un gage, la chance, une chanson ou un coup libre. Quand c'est "
          "fait, le groupe appuie sur Fait et les deux joueurs de l'équipe gagnent 2 points. "
          "Avec 10 points, achetez une carte Passer et une carte Refiler. Foncez vers l'arrivée !",
    "it": "Due squadre: i giocatori 1 e 2 contro i giocatori 3 e 4. Un lancio muove entrambe le "
          "pedine di una squadra e ogni casella dà una carta – una domanda a cui rispondere "
          "sinceramente, una penitenza, la fortuna, una canzone o una mossa libera. Quando è "
          "fatta, il gruppo tocca Fatto ed entrambi i giocatori della squadra guadagnano 2 punti. "
          "Con 10 punti si compra una carta Salta e una carta Passa. Di corsa al traguardo!",
    "de": "Zwei Teams: Spieler 1 und 2 gegen Spieler 3 und 4. Ein Wurf bewegt beide Figuren "
          "eines Teams, und jedes Feld gibt eine Karte – eine Frage, die ehrlich beantwortet "
          "wird, eine Aufgabe, Glück, ein Lied oder einen freien Zug. Ist es geschafft, tippt die "
          "Gruppe auf Geschafft und beide Spieler des Teams bekommen 2 Punkte. Für 10 Punkte "
          "gibt es eine Aussetzen- und eine Weitergeben-Karte. Ab ins Ziel!",
    "zh": "分成兩隊：玩家 1 和 2 對玩家 3 和 4。擲一次骰子，同隊的兩枚棋子一起前進，每一格都會"
          "給一張卡，可能是誠實回答的問題、大冒險、運氣、唱歌或自由移動。完成後，大家點「完成」，同隊"
          "兩位玩家各得 2 分。10 分可以換一張「跳過」卡和一張「轉給別人」卡。衝向終點吧！",
    "ja": "Futatsu no chīmu de tatakaimasu: Pureiyā 1 to 2 tai Pureiyā 3 to 4. Ikkai no "
          "saikoro de chīmu no koma ga futatsu tomo susumi, masu goto ni kādo ga demasu – "
          "shōjiki ni kotaeru shitsumon, batsu-gēmu, un, uta, jiyū ni susumeru masu. Dekitara "
          "minna de “Dekita” o oshite, chīmu no futari ga 2 pointo zutsu getto. 10 pointo de "
          "“Sukippu” to “Pasu” no kādo ga kaemasu. Gōru o mezase!",
    "ru": "Две команды: игроки 1 и 2 против игроков 3 и 4. Один бросок двигает обе фишки "
          "команды, и каждая клетка даёт карту – вопрос, на который нужно честно ответить, "
          "задание, удачу, песню или свободный ход. Когда всё сделано, группа нажимает "
          "«Выполнено», и оба игрока команды получают по 2 очка. За 10 очков можно купить карты "
          "«Пропуск» и «Передать». Вперёд к финишу!",
    "el": "Δύο ομάδες: οι παίκτες 1 και 2 εναντίον των παικτών 3 και 4. Μια ζαριά κινεί και τα "
          "δύο πιόνια μιας ομάδας και κάθε τετράγωνο δίνει μια κάρτα – μια ερώτηση που απαντάτε "
          "με ειλικρίνεια, μια δοκιμασία, τύχη, ένα τραγούδι ή μια ελεύθερη κίνηση. Όταν γίνει, "
          "η παρέα πατά «Έγινε» και οι δύο παίκτες της ομάδας κερδίζουν από 2 πόντους. Με 10 "
          "πόντους αγοράζετε μια κάρτα Παράλειψη και μια κάρτα Μεταβίβαση. Όλοι για το τέρμα!",
    "pt": "Duas equipes: jogadores 1 e 2 contra jogadores 3 e 4. Uma jogada move os dois peões "
          "da equipe, e cada casa dá uma carta – uma pergunta para responder com sinceridade, um "
          "desafio, sorte, uma música ou uma jogada livre. Quando for cumprido, o grupo toca em "
          "Feito e os dois jogadores da equipe ganham 2 pontos. Com 10 pontos vocês compram uma "
          "carta Pular e uma carta Passar. Corram para o fim!",
    "es": "Dos equipos: jugadores 1 y 2 contra jugadores 3 y 4. Una tirada mueve las dos fichas "
          "del equipo y cada casilla da una carta: una pregunta que responder con sinceridad, un "
          "reto, suerte, una canción o un movimiento libre. Cuando se cumpla, el grupo toca "
          "Hecho y los dos jugadores del equipo ganan 2 puntos. Con 10 puntos se compra una "
          "carta Saltar y una carta Pasar. ¡A por la meta!",
}

T["custom_info"] = {
    "en": "Tap Custom dares, type up to ten dares of your own and tap ✓ beside one to pick it. "
          "From then on, question and dare squares ask the player to choose a dare from your "
          "list, until you leave the board.",
    "tr": "“Kendi cezaların” düğmesine dokunun, en fazla on ceza yazın ve birini seçmek için "
          "yanındaki ✓ işaretine basın. Bundan sonra soru ve ceza kareleri, oyuncudan listenizden bir ceza "
          "seçmesini ister; tahtadan çıkana kadar böyle kalır.",
    "fr": "Touchez Gages perso, écrivez jusqu'à dix gages de votre invention et touchez ✓ à côté "
          "de l'un d'eux pour le choisir. Ensuite, les cases question et gage demandent au "
          "joueur de choisir un gage dans votre liste, jusqu'à ce que vous quittiez le plateau.",
    "it": "Toccate Le vostre penitenze, scrivete fino a dieci penitenze inventate da voi e "
          "toccate ✓ accanto a una per sceglierla. Da quel momento le caselle domanda e "
          "penitenza chiedono al giocatore di sceglierne una dalla vostra lista, finché non "
          "lasciate il tabellone.",
    "de": "Tippt auf Eigene Aufgaben, schreibt bis zu zehn eigene Aufgaben auf und tippt auf ✓ "
          "daneben, um eine auszuwählen. Ab dann verlangen Frage- und Aufgabenfelder, dass der "
          "Spieler eine Aufgabe aus eurer Liste wählt – bis ihr das Spielbrett verlasst.",
    "zh": "點「自訂懲罰」，寫下最多十個你們自己的懲罰，再點旁邊的 ✓ 選出一個。之後，問題格和"
          "大冒險格會要求玩家從你們的清單中選一個懲罰，直到離開棋盤為止。",
    "ja": "“Jisaku no batsu” o tappu shite, jibuntachi no batsu o jū-ko made kaki, yoko no ✓ de "
          "hitotsu erabimasu. Sore kara wa, shitsumon to batsu no masu de risuto kara batsu o "
          "erabu koto ni narimasu. Bōdo o deru made tsuzukimasu.",
    "ru": "Нажмите «Свои задания», впишите до десяти собственных заданий и нажмите ✓ рядом с "
          "одним из них, чтобы выбрать его. После этого клетки с вопросами и заданиями просят "
          "игрока выбрать задание из вашего списка – пока вы не покинете поле.",
    "el": "Πατήστε «Δικές μας δοκιμασίες», γράψτε έως δέκα δικές σας δοκιμασίες και πατήστε ✓ "
          "δίπλα σε μία για να τη διαλέξετε. Από εκεί και πέρα, τα τετράγωνα ερώτησης και "
          "δοκιμασίας ζητούν από τον παίκτη να διαλέξει μια δοκιμασία από τη λίστα σας, μέχρι "
          "να φύγετε από το ταμπλό.",
    "pt": "Toque em Desafios próprios, escreva até dez desafios criados por vocês e toque em ✓ "
          "ao lado de um para escolhê-lo. A partir daí, as casas de pergunta e de desafio pedem "
          "ao jogador que escolha um desafio da sua lista, até vocês saírem do tabuleiro.",
    "es": "Toca Retos propios, escribe hasta diez retos inventados por vosotros y toca ✓ junto a "
          "uno para elegirlo. A partir de entonces, las casillas de pregunta y de reto piden al "
          "jugador que elija un reto de vuestra lista, hasta que salgáis del tablero.",
}

T["shop"] = {
    "en": "Every dare you complete earns 2 points. For 10 points a player gets two power-up "
          "cards: ⊘ Skip – you need not do the dare that comes to you this hand; ⇄ Pass – hand "
          "it to someone else. Tap a card to play it. Buy for:",
    "tr": "Yaptığın her ceza 2 puan kazandırır. 10 puana bir oyuncu iki güç kartı alır: ⊘ Atla "
          "– bu el sana gelen cezayı yapmazsın; ⇄ Devret – cezayı başkasına verirsin. Kullanmak "
          "için karta dokun. Kimin için alınsın:",
    "fr": "Chaque gage réalisé rapporte 2 points. Pour 10 points, un joueur reçoit deux cartes "
          "bonus : ⊘ Passer – tu n'as pas à faire le gage qui te tombe dessus pendant cette "
          "manche ; ⇄ Refiler – tu le donnes à quelqu'un d'autre. Touche une carte pour la "
          "jouer. Acheter pour :",
    "it": "Ogni penitenza completata vale 2 punti. Con 10 punti un giocatore riceve due carte "
          "bonus: ⊘ Salta – non devi fare la penitenza che ti tocca in questa mano; ⇄ Passa – la "
          "passi a qualcun altro. Tocca una carta per giocarla. Compra per:",
    "de": "Jede geschaffte Aufgabe bringt 2 Punkte. Für 10 Punkte bekommt ein Spieler zwei "
          "Bonuskarten: ⊘ Aussetzen – die Aufgabe, die dich in dieser Runde trifft, musst du "
          "nicht machen; ⇄ Weitergeben – du gibst sie an jemand anderen ab. Tippe auf eine "
          "Karte, um sie zu spielen. Kaufen für:",
    "zh": "每完成一個挑戰可得 2 分。花 10 分，玩家可以得到兩張道具卡：⊘「跳過」：這一輪輪到你"
          "的懲罰可以不做；⇄「轉給別人」：把懲罰交給其他人。點一下卡片就能使用。幫誰購買：",
    "ja": "Batsu o hitotsu kuria suru to 2 pointo. 10 pointo de aitemu kādo ga 2-mai "
          "moraemasu: ⊘ “Sukippu” – kono kai ni kita batsu o shinakute ii; ⇄ “Pasu” – batsu o "
          "hoka no hito ni mawasu. Kādo o tappu suru to tsukaemasu. Dare no bun o kau?",
    "ru": "Каждое выполненное задание приносит 2 очка. За 10 очков игрок получает две бонусные "
          "карты: ⊘ «Пропуск» – задание, выпавшее тебе в этом круге, можно не выполнять; "
          "⇄ «Передать» – отдай его другому. Нажми на карту, чтобы сыграть её. Купить для:",
    "el": "Κάθε δοκιμασία που ολοκληρώνεις δίνει 2 πόντους. Με 10 πόντους ένας παίκτης παίρνει "
          "δύο κάρτες δύναμης: ⊘ Παράλειψη – δεν κάνεις τη δοκιμασία που σου πέφτει σε αυτόν τον "
          "γύρο· ⇄ Μεταβίβαση – τη δίνεις σε κάποιον άλλον. Πάτα μια κάρτα για να την παίξεις. "
          "Αγορά για:",
    "pt": "Cada desafio cumprido vale 2 pontos. Por 10 pontos, um jogador ganha duas cartas "
          "especiais: ⊘ Pular – você não precisa cumprir o desafio que cair para você nesta "
          "rodada; ⇄ Passar – você o entrega para outra pessoa. Toque numa carta para usá-la. "
          "Comprar para:",
    "es": "Cada reto cumplido da 2 puntos. Por 10 puntos, un jugador recibe dos cartas "
          "especiales: ⊘ Saltar – no tienes que hacer el reto que te toque en esta ronda; "
          "⇄ Pasar – se lo das a otra persona. Toca una carta para jugarla. Comprar para:",
}

# Why a tap did nothing.
T["hint_no_board"] = {
    "en": "Choose a board first", "tr": "Önce bir tahta seç", "fr": "Choisis d'abord un plateau",
    "it": "Prima scegli un tabellone", "de": "Wähle zuerst ein Spielbrett",
    "zh": "請先選擇棋盤", "ja": "Mazu bōdo o erande ne", "ru": "Сначала выберите поле",
    "el": "Διάλεξε πρώτα ταμπλό", "pt": "Escolha um tabuleiro primeiro",
    "es": "Elige primero un tablero",
}
T["hint_no_lives"] = {
    "en": "No lives left: wait for the next one or watch an ad",
    "tr": "Canın kalmadı: bir sonrakini bekle ya da reklam izle",
    "fr": "Plus de vies : attends la prochaine ou regarde une pub",
    "it": "Niente più vite: aspetta la prossima o guarda una pubblicità",
    "de": "Keine Leben mehr: warte auf das nächste oder sieh Werbung",
    "zh": "沒有生命了：等下一條，或看一段廣告",
    "ja": "Raifu ga nai yo: tsugi o matsu ka kōkoku o miyō",
    "ru": "Жизней нет: подождите следующую или посмотрите рекламу",
    "el": "Δεν έχεις ζωές: περίμενε την επόμενη ή δες διαφήμιση",
    "pt": "Sem vidas: espere a próxima ou assista a um anúncio",
    "es": "No quedan vidas: espera la siguiente o mira un anuncio",
}
T["hint_points"] = {
    "en": "Needs 10 ★: every completed dare earns 2",
    "tr": "10 ★ gerekli: yapılan her ceza 2 kazandırır",
    "fr": "Il faut 10 ★ : chaque gage réussi en rapporte 2",
    "it": "Servono 10 ★: ogni penitenza fatta ne vale 2",
    "de": "Du brauchst 10 ★: jede geschaffte Aufgabe bringt 2",
    "zh": "需要 10 ★：每完成一個挑戰得 2 分",
    "ja": "10 ★ hitsuyō: batsu o kuria suru to 2 pointo",
    "ru": "Нужно 10 ★: каждое выполненное задание даёт 2",
    "el": "Χρειάζονται 10 ★: κάθε δοκιμασία δίνει 2",
    "pt": "São precisos 10 ★: cada desafio cumprido vale 2",
    "es": "Hacen falta 10 ★: cada reto cumplido da 2",
}

# The menu.
T["subtitle"] = {
    "en": "Truth or dare for 2 to 4 players",
    "tr": "2–4 oyuncu için doğruluk mu cesaret mi",
    "fr": "Action ou vérité pour 2 à 4 joueurs",
    "it": "Obbligo o verità per 2–4 giocatori",
    "de": "Wahrheit oder Pflicht für 2 bis 4 Spieler",
    "zh": "2 到 4 人的真心話大冒險",
    "ja": "2-nin kara 4-nin de asoberu honne ka batsu-gēmu",
    "ru": "Правда или действие для 2–4 игроков",
    "el": "Αλήθεια ή θάρρος για 2 έως 4 παίκτες",
    "pt": "Verdade ou desafio para 2 a 4 jogadores",
    "es": "Verdad o reto para 2 a 4 jugadores",
}
T["mode2"] = {
    "en": "Head to head", "tr": "Bire bir", "fr": "Face à face", "it": "Testa a testa",
    "de": "Eins gegen eins", "zh": "單挑對決", "ja": "Ichi tai ichi", "ru": "Один на один",
    "el": "Μονομαχία", "pt": "Mano a mano", "es": "Cara a cara",
}
T["mode4"] = {
    "en": "Team play", "tr": "Takım oyunu", "fr": "En équipes", "it": "A squadre",
    "de": "Team gegen Team", "zh": "團隊對戰", "ja": "Chīmu-sen", "ru": "Команда на команду",
    "el": "Ομαδικό παιχνίδι", "pt": "Em equipes", "es": "Por equipos",
}
T["mode2_line"] = {
    "en": "Two players, one token each", "tr": "İki oyuncu, herkese bir piyon",
    "fr": "Deux joueurs, un pion chacun", "it": "Due giocatori, una pedina a testa",
    "de": "Zwei Spieler, je eine Figur", "zh": "兩位玩家，各持一枚棋子",
    "ja": "Futari de, koma wa hitori hitotsu", "ru": "Два игрока, у каждого своя фишка",
    "el": "Δύο παίκτες, ένα πιόνι ο καθένας", "pt": "Dois jogadores, um peão cada",
    "es": "Dos jugadores, una ficha cada uno",
}
T["mode4_line"] = {
    "en": "Four players in two teams", "tr": "Dört oyuncu, iki takım",
    "fr": "Quatre joueurs en deux équipes", "it": "Quattro giocatori in due squadre",
    "de": "Vier Spieler in zwei Teams", "zh": "四位玩家，分成兩隊",
    "ja": "Yonin de futatsu no chīmu ni", "ru": "Четыре игрока, две команды",
    "el": "Τέσσερις παίκτες σε δύο ομάδες", "pt": "Quatro jogadores em duas equipes",
    "es": "Cuatro jugadores en dos equipos",
}
T["play"] = {
    "en": "Play", "tr": "Oyna", "fr": "Jouer", "it": "Gioca", "de": "Spielen", "zh": "開始",
    "ja": "Sutāto", "ru": "Играть", "el": "Παίξε", "pt": "Jogar", "es": "Jugar",
}
T["mode2_info"] = {
    "en": "Head to head: two players, two tokens. Take turns rolling the dice and face the card "
          "of every square you land on – a question, a dare, luck, a song or a free move. "
          "Completed dares earn points, and the first to reach the finish wins!",
    "tr": "Bire bir: iki oyuncu, iki piyon. Sırayla zar atın ve durduğunuz her karenin kartıyla "
          "yüzleşin – bir soru, bir ceza, şans, bir şarkı ya da serbest hamle. Yapılan cezalar "
          "puan kazandırır; bitişe ilk varan kazanır!",
    "fr": "Face à face : deux joueurs, deux pions. Lancez le dé à tour de rôle et affrontez la "
          "carte de chaque case où vous tombez – une question, un gage, la chance, une chanson ou "
          "un coup libre. Les gages réussis rapportent des points, et le premier arrivé gagne !",
    "it": "Testa a testa: due giocatori, due pedine. Tirate il dado a turno e affrontate la carta "
          "di ogni casella su cui finite – una domanda, una penitenza, la fortuna, una canzone o "
          "una mossa libera. Le penitenze fatte valgono punti e chi arriva primo al traguardo "
          "vince!",
    "de": "Eins gegen eins: zwei Spieler, zwei Figuren. Würfelt abwechselnd und stellt euch der "
          "Karte jedes Feldes, auf dem ihr landet – einer Frage, einer Aufgabe, Glück, einem "
          "Lied oder einem freien Zug. Geschaffte Aufgaben bringen Punkte, und wer zuerst im "
          "Ziel ist, gewinnt!",
    "zh": "單挑對決：兩位玩家，兩枚棋子。輪流擲骰子，接受停下那一格的卡片：問題、大冒險、運氣、"
          "唱歌或自由移動。完成挑戰可以得分，最先到達終點的人獲勝！",
    "ja": "Ichi tai ichi: futari de koma wa futatsu. Kōtai de saikoro o furi, tomatta masu no "
          "kādo ni chōsen shimasu – shitsumon, batsu-gēmu, un, uta, jiyū ni susumeru masu. Batsu "
          "o kuria suru to pointo ga tamari, saki ni gōru shita hō no kachi!",
    "ru": "Один на один: два игрока, две фишки. Бросайте кубик по очереди и выполняйте карту "
          "каждой клетки, где остановились, – вопрос, задание, удачу, песню или свободный ход. "
          "Выполненные задания приносят очки, а кто первым дойдёт до финиша, тот и победил!",
    "el": "Μονομαχία: δύο παίκτες, δύο πιόνια. Ρίχνετε το ζάρι με τη σειρά και αντιμετωπίζετε "
          "την κάρτα κάθε τετραγώνου όπου σταματάτε – ερώτηση, δοκιμασία, τύχη, τραγούδι ή "
          "ελεύθερη κίνηση. Οι δοκιμασίες που ολοκληρώνετε δίνουν πόντους και όποιος φτάσει "
          "πρώτος στο τέρμα κερδίζει!",
    "pt": "Mano a mano: dois jogadores, dois peões. Joguem o dado cada um na sua vez e encarem a "
          "carta de cada casa onde pararem – uma pergunta, um desafio, sorte, uma música ou uma "
          "jogada livre. Desafios cumpridos valem pontos, e quem chegar primeiro ao fim vence!",
    "es": "Cara a cara: dos jugadores, dos fichas. Tirad el dado por turnos y enfrentaos a la "
          "carta de cada casilla donde caigáis: una pregunta, un reto, suerte, una canción o un "
          "movimiento libre. Los retos cumplidos dan puntos, ¡y gana quien llegue primero a la "
          "meta!",
}
T["mode4_info"] = {
    "en": "Team play: four players in two teams – Players 1 and 2 against Players 3 and 4. One "
          "roll moves both tokens of a team. Every completed dare earns points for the team that "
          "drew it, and points buy power-up cards.",
    "tr": "Takım oyunu: dört oyuncu, iki takım – 1. ve 2. oyuncular, 3. ve 4. oyunculara karşı. "
          "Bir zar atışı takımın iki piyonunu birden yürütür. Yapılan her ceza, kartı çeken "
          "takıma puan kazandırır; puanlarla güç kartları alınır.",
    "fr": "En équipes : quatre joueurs, deux équipes – les joueurs 1 et 2 contre les joueurs 3 et "
          "4. Un lancer fait avancer les deux pions d'une équipe. Chaque gage réussi rapporte des "
          "points à l'équipe qui l'a tiré, et les points achètent des cartes bonus.",
    "it": "A squadre: quattro giocatori in due squadre – i giocatori 1 e 2 contro i giocatori 3 e "
          "4. Un lancio muove entrambe le pedine di una squadra. Ogni penitenza fatta dà punti "
          "alla squadra che l'ha pescata, e con i punti si comprano carte bonus.",
    "de": "Team gegen Team: vier Spieler in zwei Teams – Spieler 1 und 2 gegen Spieler 3 und 4. "
          "Ein Wurf bewegt beide Figuren eines Teams. Jede geschaffte Aufgabe bringt dem Team, "
          "das sie gezogen hat, Punkte, und mit Punkten kauft ihr Bonuskarten.",
    "zh": "團隊對戰：四位玩家分成兩隊，玩家 1 和 2 對玩家 3 和 4。擲一次骰子，同隊兩枚棋子一起"
          "前進。每完成一個挑戰，抽到卡的隊伍就能得分，積分可以換道具卡。",
    "ja": "Chīmu-sen: yonin ga futatsu no chīmu ni wakaremasu – Pureiyā 1 to 2 tai Pureiyā 3 to "
          "4. Ikkai no saikoro de chīmu no koma ga futatsu tomo susumimasu. Batsu o kuria suru "
          "to, sono kādo o hiita chīmu ni pointo ga hairi, pointo de aitemu kādo ga kaemasu.",
    "ru": "Команда на команду: четыре игрока в двух командах – игроки 1 и 2 против игроков 3 и "
          "4. Один бросок двигает обе фишки команды. Каждое выполненное задание приносит очки "
          "команде, которая его вытянула, а за очки покупаются бонусные карты.",
    "el": "Ομαδικό παιχνίδι: τέσσερις παίκτες σε δύο ομάδες – οι παίκτες 1 και 2 εναντίον των "
          "παικτών 3 και 4. Μια ζαριά κινεί και τα δύο πιόνια μιας ομάδας. Κάθε δοκιμασία που "
          "ολοκληρώνεται δίνει πόντους στην ομάδα που την τράβηξε, και με τους πόντους "
          "αγοράζετε κάρτες δύναμης.",
    "pt": "Em equipes: quatro jogadores em duas equipes – jogadores 1 e 2 contra jogadores 3 e 4. "
          "Uma jogada move os dois peões da equipe. Cada desafio cumprido dá pontos à equipe que "
          "o tirou, e os pontos compram cartas especiais.",
    "es": "Por equipos: cuatro jugadores en dos equipos, jugadores 1 y 2 contra jugadores 3 y 4. "
          "Una tirada mueve las dos fichas del equipo. Cada reto cumplido da puntos al equipo que "
          "lo sacó, y con los puntos se compran cartas especiales.",
}
T["about"] = {
    "en": "How to play: choose a board, tap Play and pass the phone around. Each game costs one "
          "life; lives come back over time, or watch an ad for an extra one. On the board, the "
          "dice decides who walks and the cards ask questions and set dares. Be honest, be "
          "brave – and have fun!",
    "tr": "Nasıl oynanır: bir tahta seçin, Oyna'ya dokunun ve telefonu elden ele dolaştırın. Her "
          "oyun bir cana mal olur; canlar zamanla geri gelir ya da bir reklam izleyerek fazladan "
          "can kazanabilirsiniz. Tahtada kimin yürüyeceğine zar karar verir, kartlar soru sorar "
          "ve ceza verir. Dürüst olun, cesur olun – ve eğlenin!",
    "fr": "Comment jouer : choisissez un plateau, touchez Jouer et faites passer le téléphone. "
          "Chaque partie coûte une vie ; les vies reviennent avec le temps, ou regardez une pub "
          "pour en gagner une de plus. Sur le plateau, le dé décide qui avance et les cartes "
          "posent des questions et donnent des gages. Soyez francs, soyez courageux – et "
          "amusez-vous !",
    "it": "Come si gioca: scegliete un tabellone, toccate Gioca e passatevi il telefono. Ogni "
          "partita costa una vita; le vite tornano col tempo, oppure guardate una pubblicità per "
          "averne una in più. Sul tabellone il dado decide chi avanza e le carte fanno domande e "
          "danno penitenze. Siate sinceri, siate coraggiosi – e divertitevi!",
    "de": "So wird gespielt: Wählt ein Spielbrett, tippt auf Spielen und gebt das Handy herum. "
          "Jedes Spiel kostet ein Leben; Leben kommen mit der Zeit zurück, oder ihr schaut eine "
          "Werbung für ein zusätzliches. Auf dem Brett entscheidet der Würfel, wer zieht, und "
          "die Karten stellen Fragen und Aufgaben. Seid ehrlich, seid mutig – und habt Spaß!",
    "zh": "玩法：選一個棋盤，點「開始」，然後把手機傳下去。每玩一局要用掉一條命；命會隨時間恢復，"
          "也可以看一則廣告多拿一條。在棋盤上，骰子決定誰前進，卡片負責提問和出挑戰。誠實一點、"
          "勇敢一點——玩得開心！",
    "ja": "Asobikata: bōdo o erande “Sutāto” o tappu shi, sumaho o mawashite asobimasu. 1-kai "
          "asobu goto ni raifu ga hitotsu herimasu. Raifu wa jikan ga tatsu to modori, kōkoku o "
          "miru to hitotsu fuemasu. Bōdo de wa saikoro ga dare ga susumu ka o kime, kādo ga "
          "shitsumon ya batsu o dashimasu. Shōjiki ni, yūki o dashite – tanoshinde ne!",
    "ru": "Как играть: выберите поле, нажмите «Играть» и передавайте телефон по кругу. Каждая "
          "игра стоит одну жизнь; жизни восстанавливаются со временем, а ещё одну можно получить "
          "за просмотр рекламы. На поле кубик решает, кто ходит, а карты задают вопросы и дают "
          "задания. Будьте честными, будьте смелыми – и веселитесь!",
    "el": "Πώς παίζεται: διαλέξτε ταμπλό, πατήστε «Παίξε» και δώστε το κινητό από χέρι σε χέρι. "
          "Κάθε παιχνίδι κοστίζει μία ζωή· οι ζωές επιστρέφουν με τον χρόνο ή δείτε μια "
          "διαφήμιση για μία επιπλέον. Στο ταμπλό το ζάρι αποφασίζει ποιος προχωρά και οι κάρτες "
          "κάνουν ερωτήσεις και βάζουν δοκιμασίες. Να είστε ειλικρινείς, να είστε γενναίοι – και "
          "να περάσετε καλά!",
    "pt": "Como jogar: escolham um tabuleiro, toquem em Jogar e passem o celular de mão em mão. "
          "Cada partida custa uma vida; as vidas voltam com o tempo, ou assistam a um anúncio "
          "para ganhar mais uma. No tabuleiro, o dado decide quem anda e as cartas fazem "
          "perguntas e lançam desafios. Sejam sinceros, sejam corajosos – e divirtam-se!",
    "es": "Cómo se juega: elegid un tablero, tocad Jugar y pasaos el móvil. Cada partida cuesta "
          "una vida; las vidas vuelven con el tiempo, o mirad un anuncio para conseguir una más. "
          "En el tablero, el dado decide quién avanza y las cartas hacen preguntas y ponen "
          "retos. Sed sinceros, sed valientes… ¡y divertíos!",
}
T["how_to_play"] = {
    "en": "How to play", "tr": "Nasıl oynanır", "fr": "Comment jouer", "it": "Come si gioca",
    "de": "Spielanleitung", "zh": "玩法說明", "ja": "Asobikata", "ru": "Как играть",
    "el": "Πώς παίζεται", "pt": "Como jogar", "es": "Cómo jugar",
}
T["lives_info"] = {
    "en": "Each game costs one life. While the menu is open, a new life arrives every time the "
          "countdown runs out.",
    "tr": "Her oyun bir cana mal olur. Menü açıkken geri sayım her bittiğinde yeni bir can gelir.",
    "fr": "Chaque partie coûte une vie. Tant que le menu est ouvert, une nouvelle vie arrive à la "
          "fin de chaque compte à rebours.",
    "it": "Ogni partita costa una vita. Finché il menu è aperto, arriva una nuova vita ogni volta "
          "che il conto alla rovescia finisce.",
    "de": "Jedes Spiel kostet ein Leben. Solange das Menü offen ist, gibt es ein neues Leben, "
          "sobald der Countdown abläuft.",
    "zh": "每玩一局要用掉一條命。停留在選單時，每次倒數結束就會多一條命。",
    "ja": "1-kai asobu goto ni raifu ga hitotsu herimasu. Menyū o hiraite iru aida, kaunto daun "
          "ga owaru tabi ni raifu ga hitotsu fuemasu.",
    "ru": "Каждая игра стоит одну жизнь. Пока открыто меню, новая жизнь появляется каждый раз, "
          "когда заканчивается отсчёт.",
    "el": "Κάθε παιχνίδι κοστίζει μία ζωή. Όσο το μενού είναι ανοιχτό, μια νέα ζωή έρχεται κάθε "
          "φορά που τελειώνει η αντίστροφη μέτρηση.",
    "pt": "Cada partida custa uma vida. Enquanto o menu estiver aberto, uma nova vida chega "
          "sempre que a contagem regressiva termina.",
    "es": "Cada partida cuesta una vida. Mientras el menú está abierto, llega una vida nueva cada "
          "vez que termina la cuenta atrás.",
}
T["next_life"] = {
    "en": "Next life in (seconds):", "tr": "Yeni cana kalan (saniye):",
    "fr": "Prochaine vie dans (secondes) :", "it": "Prossima vita tra (secondi):",
    "de": "Nächstes Leben in (Sekunden):", "zh": "下一條命倒數（秒）：",
    "ja": "Tsugi no raifu made (byō):", "ru": "Новая жизнь через (секунд):",
    "el": "Επόμενη ζωή σε (δευτερόλεπτα):", "pt": "Próxima vida em (segundos):",
    "es": "Próxima vida en (segundos):",
}
T["ad_life"] = {
    "en": "Watch an ad: +1 life", "tr": "Reklam izle: +1 can",
    "fr": "Regarder une pub : +1 vie", "it": "Guarda una pubblicità: +1 vita",
    "de": "Werbung ansehen: +1 Leben", "zh": "看廣告：+1 條命", "ja": "Kōkoku o miru: raifu +1",
    "ru": "Смотреть рекламу: +1 жизнь", "el": "Δες διαφήμιση: +1 ζωή",
    "pt": "Assistir anúncio: +1 vida", "es": "Ver un anuncio: +1 vida",
}
T["bonus_info"] = {
    "en": "Bonus stars are yours to keep between games. Watch an ad to collect one more.",
    "tr": "Bonus yıldızlar oyunlar arasında sende kalır. Bir tane daha toplamak için reklam izle.",
    "fr": "Les étoiles bonus vous restent d'une partie à l'autre. Regardez une pub pour en gagner "
          "une de plus.",
    "it": "Le stelle bonus restano tue da una partita all'altra. Guarda una pubblicità per "
          "averne un'altra.",
    "de": "Bonussterne bleiben dir von Spiel zu Spiel erhalten. Schau eine Werbung für einen "
          "weiteren.",
    "zh": "獎勵星星會一直保留。看一則廣告就能再收集一顆。",
    "ja": "Bōnasu sutā wa gēmu o owatte mo nokorimasu. Kōkoku o miru to mō hitotsu moraemasu.",
    "ru": "Бонусные звёзды сохраняются между играми. Посмотрите рекламу, чтобы получить ещё одну.",
    "el": "Τα αστέρια μπόνους μένουν δικά σας από παιχνίδι σε παιχνίδι. Δείτε μια διαφήμιση για "
          "να μαζέψετε ένα ακόμη.",
    "pt": "As estrelas bônus ficam com você de uma partida para outra. Assista a um anúncio para "
          "ganhar mais uma.",
    "es": "Las estrellas de bonificación se guardan entre partidas. Mira un anuncio para "
          "conseguir otra.",
}
T["ad_bonus"] = {
    "en": "Watch an ad: +1 bonus", "tr": "Reklam izle: +1 bonus",
    "fr": "Regarder une pub : +1 bonus", "it": "Guarda una pubblicità: +1 bonus",
    "de": "Werbung ansehen: +1 Bonus", "zh": "看廣告：+1 獎勵", "ja": "Kōkoku o miru: bōnasu +1",
    "ru": "Смотреть рекламу: +1 бонус", "el": "Δες διαφήμιση: +1 μπόνους",
    "pt": "Assistir anúncio: +1 bônus", "es": "Ver un anuncio: +1 estrella",
}
T["chest"] = {
    "en": "Open the bonus chest (ad)", "tr": "Bonus sandığını aç (reklam)",
    "fr": "Ouvrir le coffre bonus (pub)", "it": "Apri il forziere bonus (pubblicità)",
    "de": "Bonustruhe öffnen (Werbung)", "zh": "打開獎勵寶箱（廣告）",
    "ja": "Takarabako o akeru (kōkoku)", "ru": "Открыть бонусный сундук (реклама)",
    "el": "Άνοιξε το σεντούκι μπόνους (διαφήμιση)", "pt": "Abrir o baú bônus (anúncio)",
    "es": "Abrir el cofre de estrellas (anuncio)",
}
T["tap_to_start"] = {
    "en": "Tap to start", "tr": "Başlamak için dokun", "fr": "Touchez pour commencer",
    "it": "Tocca per iniziare", "de": "Tippen zum Starten", "zh": "點擊開始",
    "ja": "Tappu shite sutāto", "ru": "Нажмите, чтобы начать", "el": "Πάτα για να ξεκινήσεις",
    "pt": "Toque para começar", "es": "Toca para empezar",
}
T["quit"] = {
    "en": "Quit", "tr": "Çıkış", "fr": "Quitter", "it": "Esci", "de": "Beenden", "zh": "離開",
    "ja": "Shūryō", "ru": "Выход", "el": "Έξοδος", "pt": "Sair", "es": "Salir",
}

T["play_again"] = {
    "en": "Play again", "tr": "Tekrar oyna", "fr": "Rejouer", "it": "Gioca ancora",
    "de": "Nochmal spielen", "zh": "再玩一次", "ja": "Mō ichido asobu", "ru": "Играть снова",
    "el": "Παίξε ξανά", "pt": "Jogar de novo", "es": "Jugar otra vez",
}
T["keep_playing"] = {
    "en": "Keep playing", "tr": "Oynamaya devam", "fr": "Continuer la partie",
    "it": "Continua a giocare", "de": "Weiterspielen", "zh": "繼續玩", "ja": "Asobi tsuzukeru",
    "ru": "Играть дальше", "el": "Συνέχισε το παιχνίδι", "pt": "Continuar jogando",
    "es": "Seguir jugando",
}
T["no_lives"] = {
    "en": "No lives left: a new life comes in the menu, or watch an ad there.",
    "tr": "Hiç canın kalmadı: menüde yeni can gelir ya da orada reklam izle.",
    "fr": "Plus de vies : une nouvelle vie arrive dans le menu, ou regarde une pub là-bas.",
    "it": "Niente più vite: nel menu arriva una nuova vita, oppure guarda una pubblicità.",
    "de": "Keine Leben mehr: Im Menü kommt ein neues Leben, oder sieh dort Werbung an.",
    "zh": "沒有生命了：在選單等待新生命，或在那裡看廣告。",
    "ja": "Raifu ga nai: menyū de atarashii raifu o matsu ka, kōkoku o miyō.",
    "ru": "Жизни закончились: новая жизнь придёт в меню, или посмотрите там рекламу.",
    "el": "Δεν έχεις ζωές: μια νέα ζωή έρχεται στο μενού, ή δες εκεί μια διαφήμιση.",
    "pt": "Sem vidas: uma nova vida chega no menu, ou assista a um anúncio lá.",
    "es": "No te quedan vidas: en el menú llega una nueva, o mira allí un anuncio.",
}
T["team1_wins"] = {
    "en": "Players 1 and 2 win!", "tr": "1. ve 2. oyuncu kazandı!",
    "fr": "Les joueurs 1 et 2 gagnent !", "it": "Vincono i giocatori 1 e 2!",
    "de": "Spieler 1 und 2 gewinnen!", "zh": "玩家 1 和 2 獲勝！",
    "ja": "Pureiyā 1 to 2 no kachi!", "ru": "Игроки 1 и 2 победили!",
    "el": "Οι παίκτες 1 και 2 κερδίζουν!", "pt": "Os jogadores 1 e 2 venceram!",
    "es": "¡Ganan los jugadores 1 y 2!",
}
T["team2_wins"] = {
    "en": "Players 3 and 4 win!", "tr": "3. ve 4. oyuncu kazandı!",
    "fr": "Les joueurs 3 et 4 gagnent !", "it": "Vincono i giocatori 3 e 4!",
    "de": "Spieler 3 und 4 gewinnen!", "zh": "玩家 3 和 4 獲勝！",
    "ja": "Pureiyā 3 to 4 no kachi!", "ru": "Игроки 3 и 4 победили!",
    "el": "Οι παίκτες 3 και 4 κερδίζουν!", "pt": "Os jogadores 3 e 4 venceram!",
    "es": "¡Ganan los jugadores 3 y 4!",
}
T["final_order"] = {
    "en": "Final order", "tr": "Son sıralama", "fr": "Classement final",
    "it": "Classifica finale", "de": "Endstand", "zh": "最終排名", "ja": "Saishū juni",
    "ru": "Итоговый порядок", "el": "Τελική κατάταξη", "pt": "Classificação final",
    "es": "Clasificación final",
}

for n in (1, 2, 3, 4):
    T["roll%d" % n] = per_player(ROLL, n)
    T["turn%d" % n] = per_player(YOUR_TURN, n)
    T["wins%d" % n] = per_player(WINS, n)

for key, texts in T.items():
    missing = [lang for lang in LANGS if not texts.get(lang)]
    assert not missing, "text %r lacks %s" % (key, missing)

TITLE = "Dice & Dare"


# ---------------------------------------------------------------------------------------------
# Looks

BACKGROUND = "#1b1430"
INK = "#2a1f4a"           # dark text on light cards
WHITE = "#ffffff"
SOFT = "#cfc3ff"          # secondary text on dark
GOLD = "#ffd76a"
PANEL = "#2a1f4a"
PANEL_EDGE = "#4b3a7a"
CARD = "#fff6e0"
DIM = "#0b0716b4"         # the backdrop behind a card or a panel
VIOLET = "#6c4cf0"
PINK = "#ff5c7a"
GREEN = "#2ecc71"
RED = "#ef5b5b"

TOKEN_COLOURS = ["#ff8a3d", "#3de0e0", "#a6e22e", "#ff6fd8"]

# The renderer paints each square in the colour and with the sign of its kind; these are the
# same signs for the cards that stand for the kinds elsewhere (fill, sign, ink on the fill).
SQUARE_LOOK = {
    "start": ("#22c55e", "", INK),
    "question": ("#3b82f6", "?", WHITE),
    "dare": ("#ef4444", "!", WHITE),
    "luck": ("#fabe1e", "★", INK),
    "song": ("#a855f7", "♪", WHITE),
    "continue": ("#14aaa0", "→", WHITE),
    "plain": ("#5b4a8a", "", WHITE),
    "finish": ("#ec4899", "", WHITE),
}

SQUARES = 31


def landing_table():
    """The card kind of each square as the landing dispatch of the game has it: read from the
    game's own table (src/cards/card_kinds.h), so the board picture and the cards a square
    gives can never disagree."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "cards",
                        "card_kinds.h")
    with open(path, encoding="utf-8") as f:
        source = f.read()
    body = re.search(r"square_cards = \{(.*?)\};", source, re.S)
    assert body, "no square_cards table in " + path
    kinds = re.findall(r"CardKind::(\w+)", body.group(1))
    assert kinds and kinds[0] == "None", "square 0 of square_cards must give no card"
    return [k.lower() for k in kinds]


LANDING = landing_table()


def square_kind(i):
    """How square i is drawn: the start, the finish, the card kind it gives, or a plain square
    for one that gives no card."""
    if i == 0:
        return "start"
    if i == SQUARES - 1:
        return "finish"
    if i < len(LANDING) and LANDING[i] != "none":
        return LANDING[i]
    return "plain"


# ---------------------------------------------------------------------------------------------
# Building objects


def num(v):
    """Coordinates as whole numbers where they are whole, else to a tenth."""
    v = round(float(v), 1)
    return int(v) if v == int(v) else v


def obj(name, pos=None, size=None, *, shown=None, look=None, image=None, touchable=None,
        label=None, button=None, input=None, audio=None, video=None, raw_image=False,
        scripts=None, children=None, depth=None, shortcut=None):
    o = {"name": name}
    if shown is not None:
        o["shown"] = shown
    if pos is not None:
        p = [num(pos[0]), num(pos[1])]
        if depth is not None:
            p.append(num(depth))
        o["pos"] = p
    if size is not None:
        o["size"] = [num(size[0]), num(size[1])]
    if look is not None:
        o["look"] = look
    if image is not None:
        o["image"] = image
    if touchable is not None:
        o["touchable"] = touchable
    if label is not None:
        o["label"] = label
    if button is not None:
        o["button"] = button
    if input is not None:
        o["input"] = input
    if audio is not None:
        o["audio"] = audio
    if video is not None:
        o["video"] = video
    if raw_image:
        o["rawImage"] = {}
    if scripts is not None:
        o["scripts"] = scripts
    if children is not None:
        o["children"] = children
    if shortcut is not None:
        o["shortcut"] = shortcut
    return o


def look(shape=None, role=None, fill=None, stroke=None, radius=None, kind=None, blocks=False):
    lk = {}
    if shape:
        lk["shape"] = shape
    if role:
        lk["role"] = role
    if kind:
        lk["kind"] = kind
    if fill:
        lk["fill"] = fill
    if stroke:
        lk["stroke"] = stroke
    if radius is not None:
        lk["radius"] = radius
    if blocks:
        lk["blocksTaps"] = True
    return lk


def text(t, size=22, color=WHITE, bold=False, align="center", wrap=True):
    lb = {"text": t, "size": size, "color": color, "align": align, "wrap": wrap}
    if bold:
        lb["bold"] = True
    return lb


def script(cls, **fields):
    s = {"class": cls}
    if fields:
        s["fields"] = fields
    return s


def caption(name, pos, box, t, **kw):
    """A label with nothing drawn behind it."""
    return obj(name, pos, box, label=text(t, **kw))


def button(name, pos, size, t, ops, *, fill=VIOLET, color=WHITE, font=22, bold=True,
           radius=14, shape="round", stroke=None, image=None, children=None, interactable=None,
           shortcut=None):
    b = {"onClick": list(ops)}
    if interactable is not None:
        b = {"interactable": interactable, "onClick": list(ops)}
    return obj(name, pos, size,
               look=look(shape, "button", fill, stroke, radius if shape == "round" else None),
               image=image,
               label=text(t, font, color, bold) if t is not None else None,
               button=b, children=children, shortcut=shortcut)


def close_button(name, pos, op, t="×"):
    """The × of a panel; Escape presses it too."""
    return button(name, pos, (52, 52), t, [op], fill="#ffffff22", font=30, shape="circle",
                  shortcut="escape")


def tap_hint(name="TapHint"):
    """The line that says why a tap did nothing; its script moves it above the control."""
    return obj(name, (WIDTH / 2, HEIGHT / 2), (600, 46), shown=False,
               look=look("round", "panel", "#120c24f0", GOLD, 23),
               label=text("", 19, WHITE, True, wrap=False))


def shop_hints(prefix, players):
    """Dims the buy buttons of players with too few points, and says so on a tap."""
    keys = {2: ["gp0", "gp2"], 4: ["gp1", "gp2", "gp3", "gp4"]}[players]
    return [tap_hint(), obj("ShopHintManager", scripts=[script(
        "ShopHints", hint="TapHint", buy=["BuyP%d" % k for k in range(1, players + 1)],
        points=["%s.%s" % (prefix, key) for key in keys],
        needPoints=[T["hint_points"][lang] for lang in LANGS])])]


def overlay(name, panel_size, children, *, panel_pos=(WIDTH / 2, HEIGHT / 2), fill=PANEL,
            edge=PANEL_EDGE):
    """A modal panel: a dim backdrop over the whole screen that swallows taps, and a panel
    centred on it."""
    panel = obj(name + "-panel", panel_pos, panel_size,
                look=look("round", "panel", fill, edge, 28), children=children)
    return obj(name, (WIDTH / 2, HEIGHT / 2), (WIDTH, HEIGHT),
               look=look("rect", "overlay", DIM, blocks=True), children=[panel])


def unique_names(objects):
    seen = set()

    def walk(o):
        assert o["name"] not in seen, "two objects named %r" % o["name"]
        seen.add(o["name"])
        for c in o.get("children", []):
            walk(c)

    for o in objects:
        walk(o)
    return seen


def label_tables(entries, rewritten, objects):
    """`entries`: one per index of dildegiskenleri, (object name, text key or None, scene
    text). The screen's script rewrites the indexes in `rewritten` from the table of the
    current language; every other index keeps its scene text, which therefore needs no
    translation and is written unchanged into every table."""
    names, tables = [], {lang: [] for lang in LANGS}
    for i, (name, key, scene_text) in enumerate(entries):
        if i in rewritten:
            assert key is not None, "label %d (%s) is rewritten and needs a translation" % (i, name)
            assert scene_text == T[key]["en"], name
        else:
            assert key is None, "label %d (%s) is never rewritten; keep it language-free" % (i, name)
        names.append(name)
        for lang in LANGS:
            tables[lang].append(T[key][lang] if key is not None else scene_text)
    # Every label named here must exist with that scene text.
    found = {}

    def walk(o):
        if "label" in o:
            found[o["name"]] = o["label"]["text"]
        for c in o.get("children", []):
            walk(c)

    for o in objects:
        walk(o)
    for name, key, scene_text in entries:
        assert found.get(name) == scene_text, "label %s: %r in the scene" % (name, found.get(name))
    assert len(set(names)) == len(names)
    fields = {"dildegiskenleri": names}
    for lang in LANGS:
        fields[TABLE_FIELD[lang]] = tables[lang]
    return fields


def language_fields(entries, rewritten, objects, button_name):
    fields = {"dildegeri": DEFAULT_LANGUAGE, "sp": LANGUAGE_ICONS, "dilbt": button_name}
    fields.update(label_tables(entries, rewritten, objects))
    return fields


# Each language by its own name, in the order of the language index.
LANGUAGE_NAMES = ["English", "Türkçe", "Français", "Italiano", "Deutsch", "中文", "日本語",
                  "Русский", "Ελληνικά", "Português", "Español"]


def language_button_ops(language_script):
    """A language button: a tap steps to the next language, a long press opens the grid."""
    return {"onClick": [language_script + ".dildegistir"], "onHold": ["LanguageGrid.open"]}


def language_grid_button(name, pos):
    """Opens the grid of all languages, beside a language button that steps through them."""
    return button(name, pos, (44, 40), "A文", ["LanguageGrid.open"], fill="#ffffff22",
                  font=15, radius=10)


def language_grid():
    """The eleven languages in a grid, each with its icon and its own name; the current one is
    ticked. Choosing one stores what the language button would store on reaching it."""
    cols, w, h = 4, 184, 92
    x0, y0 = WIDTH / 2 - (cols - 1) * (w + 16) / 2, 262
    entries, marks = [], []
    for i, lang_name in enumerate(LANGUAGE_NAMES):
        n = i + 1
        x, y = x0 + (i % cols) * (w + 16), y0 + (i // cols) * (h + 16)
        marks.append("LanguageTick%d" % n)
        entries.append(button("LanguageChoice%d" % n, (x, y), (w, h), None,
                              ["LanguageGrid.choose%d" % n], fill="#ffffff14",
                              stroke="#ffffff40", radius=16, children=[
            obj("LanguageIcon%d" % n, (x, y - 16), (64, 40), image=LANGUAGE_ICONS[n]),
            caption("LanguageName%d" % n, (x, y + 26), (w - 12, 32), lang_name, size=20,
                    bold=True),
            obj("LanguageTick%d" % n, (x + w / 2 - 16, y - h / 2 + 16), (28, 28),
                look=look("circle", fill=GOLD, stroke=WHITE), label=text("✓", 16, INK, True)),
        ]))
    grid = overlay("languagegrid", (860, 430), [
        caption("languagegrid-title", (WIDTH / 2, 186), (600, 50), "A · 文 · Я · Ω", size=32,
                bold=True, color=GOLD),
        *entries,
        close_button("languagegrid-close", (WIDTH / 2 + 398, 172), "LanguageGrid.close"),
    ])
    grid["shown"] = False
    return obj("LanguageGridManager", children=[grid], scripts=[script(
        "LanguageGrid", panel="languagegrid", marks=marks)])


# ---------------------------------------------------------------------------------------------
# The path of the boards

BOARD_X0, BOARD_X1 = 268, 908      # the board area between the side columns
BOARD_CX = (BOARD_X0 + BOARD_X1) / 2
TOP = 72                           # below the top bar
BOTTOM = 708


def snake_path(n=SQUARES, lanes=5, straight=380, pitch=124, cx=BOARD_CX, y_top=142):
    """Centres of n squares spaced evenly along a serpentine: `lanes` straight lanes joined by
    half circles, starting at the top left and ending at the bottom right."""
    r = pitch / 2
    x_left, x_right = cx - straight / 2, cx + straight / 2
    turn = math.pi * r
    total = lanes * straight + (lanes - 1) * turn
    points = []
    for k in range(n):
        s = total * k / (n - 1)
        for lane in range(lanes):
            y = y_top + lane * pitch
            rightwards = lane % 2 == 0
            if s <= straight or lane == lanes - 1:
                d = min(s, straight)
                x = x_left + d if rightwards else x_right - d
                points.append((x, y))
                break
            s -= straight
            if s <= turn:
                a = -math.pi / 2 + s / r
                if rightwards:
                    points.append((x_right + r * math.cos(a), y + r + r * math.sin(a)))
                else:
                    points.append((x_left - r * math.cos(a), y + r + r * math.sin(a)))
                break
            s -= turn
    return [(round(x, 1), round(y, 1)) for x, y in points]


PATH = snake_path()
SQUARE_SIZE = 70
ROAD_WIDTH, ROAD_STEPS = 96, 121
TOKEN_SIZE = 30
# Where each token stands on a square, so tokens sharing a square stay visible.
TOKEN_OFFSETS = {
    2: [(-12, -12), (12, 12)],
    4: [(-13, -13), (13, -13), (-13, 13), (13, 13)],
}


def board_path(players):
    """The squares, the trail between them, each token's own waypoints and the tokens."""
    out = [obj("BoardFrame", (BOARD_CX, (TOP + BOTTOM) / 2), (BOARD_X1 - BOARD_X0, BOTTOM - TOP),
               look=look("round", "panel", "#231a40", PANEL_EDGE, 30))]
    # The road under the squares: a chain of overlapping discs along the whole path.
    road = [obj("road-%d" % i, (x, y), (ROAD_WIDTH, ROAD_WIDTH), look=look("circle", fill="#33285c"))
            for i, (x, y) in enumerate(snake_path(ROAD_STEPS))]
    out.append(obj("Road", children=road))
    squares = []
    for i, (x, y) in enumerate(PATH):
        kind = square_kind(i)
        fill, _, ink = SQUARE_LOOK[kind]
        big = kind in ("start", "finish")
        size = SQUARE_SIZE + (12 if big else 0)
        # The renderer marks each square with the sign of its kind; the label is its number.
        squares.append(obj("square-%d" % i, (x, y), (size, size),
                           look=look("circle", "square", fill, "#ffffff55", kind=kind),
                           label=None if big else text(str(i), 15, ink, True)))
    out.append(obj("Squares", children=squares))
    for k in range(1, players + 1):
        dx, dy = TOKEN_OFFSETS[players][k - 1]
        out.append(obj("Path%d" % k, children=[
            obj("Path%d-%d" % (k, i), (x + dx, y + dy), depth=0) for i, (x, y) in enumerate(PATH)
        ]))
    for k in range(1, players + 1):
        dx, dy = TOKEN_OFFSETS[players][k - 1]
        x, y = PATH[0]
        # Each token carries its number, so colour is never the only way to tell them apart.
        out.append(obj("Player%d" % k, (x + dx, y + dy), (TOKEN_SIZE, TOKEN_SIZE),
                       look=look("circle", "token", TOKEN_COLOURS[k - 1], WHITE),
                       label=text(str(k), 16, INK, True),
                       scripts=[script("FollowThePath", waypoints={"childrenOf": "Path%d" % k},
                                       moveSpeed=340)]))
    return out


# ---------------------------------------------------------------------------------------------
# Pieces the two card boards share

RIGHT_X0, RIGHT_X1 = 920, 1264
RIGHT_CX = (RIGHT_X0 + RIGHT_X1) / 2
LEFT_X0, LEFT_X1 = 16, 256
LEFT_CX = (LEFT_X0 + LEFT_X1) / 2
DICE_POS = (982, 132)
TURN_X = 1152
CARD_POS = (BOARD_CX, 322)
CARD_SIZE = (580, 290)
CUSTOM_TOP = 242  # the custom-dare area of the right column, down to BOTTOM


def top_bar(title_label, sound_label, board_op_prefix, extra=()):
    """Title, then the points, language, sound and menu controls."""
    p = board_op_prefix
    return [
        obj("TopBar", (WIDTH / 2, 32), (WIDTH - 16, 52),
            look=look("round", "panel", "#241a42", PANEL_EDGE, 18)),
        obj("TitleIcon", (44, 32), (40, 40), image="icons/dicedare.png"),
        caption(title_label, (160, 32), (180, 40), TITLE, size=26, bold=True, color=GOLD),
        *extra,
        button("PointsButton", (902, 32), (150, 42), T["points"]["en"], [p + ".puanac"],
               fill="#ffc845", color=INK, font=20),
        obj("LanguageButton", (1022, 32), (64, 40), look=look("round", "button", radius=8),
            image=LANGUAGE_ICONS[DEFAULT_LANGUAGE], button=language_button_ops(p)),
        button(sound_label, (1090, 32), (52, 42), SOUND_ON, [p + ".mute"], fill="#ffffff22",
               font=26, shape="circle"),
        button("MenuButton", (1192, 32), (130, 42), T["menu"]["en"], [p + ".gecıs"],
               fill="#ffffff22", font=20),
    ]


def dice_corner(turn_texts):
    """The dice panel of the right column: the panel, the turn texts beside the dice and the
    mode badge "naber" below. The dice itself comes later in tree order, above the backdrop."""
    out = [obj("DicePanel", (RIGHT_CX, 132), (RIGHT_X1 - RIGHT_X0, 120),
               look=look("round", "panel", PANEL, PANEL_EDGE, 22))]
    out += turn_texts
    out.append(obj("naber", (RIGHT_CX, 214), (300, 34),
                   look=look("round", "panel", "#3a2a66", GOLD, 17),
                   label=text(T["classic"]["en"], 18, GOLD, True)))
    return out


def custom_promo(board_op_prefix, open_op, info_label):
    """What the right column shows below the dice until the custom-dare list is opened: a fan
    of blank cards, the button that opens the list and the button of the info panel."""
    p = board_op_prefix
    cy = (CUSTOM_TOP + BOTTOM) / 2
    fan = [
        obj("PromoCard1", (RIGHT_CX - 62, cy - 40), (92, 128),
            look=look("round", "card", SQUARE_LOOK["question"][0], WHITE, 14),
            label=text("?", 44, WHITE, True)),
        obj("PromoCard3", (RIGHT_CX + 62, cy - 40), (92, 128),
            look=look("round", "card", SQUARE_LOOK["luck"][0], WHITE, 14),
            label=text("★", 40, INK, True)),
        obj("PromoCard2", (RIGHT_CX, cy - 56), (96, 134),
            look=look("round", "card", SQUARE_LOOK["dare"][0], WHITE, 14),
            label=text("!", 48, WHITE, True)),
    ]
    legend = square_legend(RIGHT_X0 + 14, CUSTOM_TOP + 30, 3, 110, 40)
    return [obj("CustomPromo", (RIGHT_CX, cy), (RIGHT_X1 - RIGHT_X0, BOTTOM - CUSTOM_TOP),
                look=look("round", "panel", PANEL, PANEL_EDGE, 22), children=legend + fan + [
        button("CustomDaresButton", (RIGHT_CX - 28, cy + 100), (256, 58), T["custom"]["en"],
               [p + "." + open_op], fill=PINK, font=21),
        button("CustomInfoButton", (RIGHT_CX + 134, cy + 100), (52, 52), info_label,
               [p + ".nbrac"], fill="#ffffff22", font=26, shape="circle"),
    ])]


CHOOSE_OPS = ["bır", "ıkı", "uc", "dort", "bes", "altı", "yedı", "sekız", "dokuz", "on"]


def custom_dare_panel(board_op_prefix):
    """"cezalarınpaneli": the chosen dare on top, then ten fields to type dares into, each with
    the button that chooses it. Nothing closes the panel during a game, so it sits in the right
    column beside the board instead of covering it."""
    p = board_op_prefix
    cy = (CUSTOM_TOP + BOTTOM) / 2
    rows = []
    for n in range(1, 11):
        y = CUSTOM_TOP + 82 + (n - 1) * 40
        rows.append(obj("ceza%d" % n, (RIGHT_X0 + 142, y), (264, 34),
                        look=look("round", fill="#ffffff", stroke="#b9a8ff", radius=10),
                        input={"maxChars": 60, "placeholder": "%d …" % n, "text": ""},
                        label=text("", 16, INK, align="left", wrap=False)))
        rows.append(button("choose%d" % n, (RIGHT_X1 - 34, y), (52, 34), "✓",
                           [p + "." + CHOOSE_OPS[n - 1]], fill=GREEN, font=20, radius=10))
    chosen = obj("kendı", (RIGHT_CX, CUSTOM_TOP + 32), (RIGHT_X1 - RIGHT_X0 - 20, 44),
                 look=look("round", "panel", CARD, GOLD, 12),
                 label=text("…", 19, INK, True))
    return obj("cezalarınpaneli", (RIGHT_CX, cy), (RIGHT_X1 - RIGHT_X0, BOTTOM - CUSTOM_TOP),
               look=look("round", "panel", "#33265c", PINK, 22, blocks=True),
               children=[chosen] + rows)


def card(font):
    """The card "cezaP" over the board. Its header names the kind of card and who drew it,
    on a band in that player's colour."""
    cx, cy = CARD_POS
    w, h = CARD_SIZE
    header = obj("CardHeader", (cx, cy - h / 2 + 32), (w - 130, 36),
                 look=look("round", None, GOLD, None, 18), label=text("", 19, INK, True))
    return obj("cezaP", CARD_POS, CARD_SIZE,
               look=look("round", "card", CARD, GOLD, 26, blocks=True),
               label=text("", font, INK, True), children=[header])


# The scene gives the legend its English names; the board writes them in its language.
LEGEND_KINDS = ["question", "dare", "luck", "song", "continue"]
LEGEND_NAMES = {"question": "Question", "dare": "Dare", "luck": "Luck", "song": "Song",
                "continue": "Continue"}


def square_legend(x0, y0, columns, pitch_x, pitch_y):
    """What the square signs mean: a small square of each kind with its name, which the board
    writes in its language."""
    out = []
    for i, kind in enumerate(LEGEND_KINDS):
        x = x0 + (i % columns) * pitch_x
        y = y0 + (i // columns) * pitch_y
        fill = SQUARE_LOOK[kind][0]
        out.append(obj("legend-%s" % kind, (x + 14, y), (28, 28),
                       look=look("circle", "square", fill, "#ffffff55", kind=kind)))
        out.append(caption("legend-%s-name" % kind, (x + 34 + (pitch_x - 40) / 2, y),
                           (pitch_x - 40, 30), LEGEND_NAMES[kind], size=16, color=SOFT,
                           align="left"))
    return out


def card_panel(confirm_ops, skip_button, skip_follows_confirm=False):
    """The card "cezaP" over the board, with the buttons that close it below. Only the
    full-screen panels a player opens come after it in tree order: while a card is open,
    nothing else lies over it. With `skip_follows_confirm` the
    skip button is a child of "cbutton", so it shows exactly while "cbutton" does."""
    cx, cy = CARD_POS
    h = CARD_SIZE[1]
    out = [card(30)]
    by = cy + h / 2 + 44
    skip = skip_button((cx + 112, by), (212, 62))
    out.append(button("cbutton", (cx - 112, by), (212, 62), T["done"]["en"], confirm_ops,
                      fill=GREEN, font=24, children=[skip] if skip_follows_confirm else None))
    if not skip_follows_confirm:
        out.append(skip)
    return out


def board_dim():
    """"panelgıbı": dims the board area, and only that, while a card is open; the top bar
    and the side columns stay in play."""
    return obj("panelgıbı", (BOARD_CX, (TOP + BOTTOM) / 2), (BOARD_X1 - BOARD_X0, BOTTOM - TOP),
               look=look("round", "overlay", DIM, radius=30, blocks=True))


def win_panel(titles, points_lines, play_label, menu_label, play_op, menu_op, no_lives,
              keep=None):
    """"winpanel": opens over the board at the end of a game. `titles` are the texts of
    "winpanel-title1", ... (the board shows the one that applies); `keep` is the text and the
    operation of Keep playing, on the board that has it."""
    cy = (TOP + BOTTOM) / 2
    panel_h = 360 + 30 * (points_lines - 1)
    top = cy - panel_h / 2
    children = [obj("winpanel-badge", (BOARD_CX, top + 10), (76, 76),
                    look=look("circle", "banner", GOLD, WHITE), label=text("★", 44, INK, True))]
    for n, t in enumerate(titles, 1):
        children.append(caption("winpanel-title%d" % n, (BOARD_CX, top + 94), (520, 60), t,
                                size=34, bold=True, color=GOLD))
    children.append(caption("winpanel-points", (BOARD_CX, top + 164 + 15 * (points_lines - 1)),
                            (520, 40 * points_lines), "", size=24, bold=True))
    buttons_y = top + panel_h - 56
    children.append(caption("winpanel-nolives", (BOARD_CX, buttons_y - 68), (520, 56), no_lives,
                            size=17, color=PINK))
    row = [("PlayAgainButton", play_label, play_op, PINK, INK),
           ("WinMenuButton", menu_label, menu_op, "#ffffff22", WHITE)]
    if keep:
        row.insert(1, ("KeepPlayingButton", keep[0], keep[1], GREEN, WHITE))
    width = 520 / len(row) - 12
    for i, (name, label, op, fill, ink) in enumerate(row):
        x = BOARD_CX - 260 + (i + 0.5) * 520 / len(row)
        children.append(button(name, (x, buttons_y), (width, 58), label, [op], fill=fill,
                               color=ink, font=20 if keep else 22))
    panel = obj("winpanel-panel", (BOARD_CX, cy), (580, panel_h),
                look=look("round", "panel", PANEL, GOLD, 28), children=children)
    return obj("winpanel", (BOARD_CX, cy), (BOARD_X1 - BOARD_X0, BOTTOM - TOP),
               look=look("round", "overlay", DIM, radius=30, blocks=True), children=[panel])


def power_card(name, pos, size, word, glyph, glyph_size):
    """A power-up card picture: the glyph, and below it the word when there is one (a label of
    its own, "<name>-word", as wide as the card)."""
    x, y = pos
    w, h = size
    ink = PINK if glyph == SKIP_GLYPH else VIOLET
    if word is None:
        return obj(name, pos, size, look=look("round", "card", CARD, GOLD, 12),
                   label=text(glyph, glyph_size, ink, True))
    return obj(name, pos, size, look=look("round", "card", CARD, GOLD, 14), children=[
        caption(name + "-glyph", (x, y - 24), (w - 20, 56), glyph, size=glyph_size, color=ink,
                bold=True),
        caption(name + "-word", (x, y + 34), (w - 12, 40), word, size=18, color=INK, bold=True),
    ])


def use_button(name, pos, size, op):
    """The use button of a power-up card: the card itself is what players tap."""
    return obj(name, pos, size, button={"onClick": [op]})


def banners(keys, ys, size, font):
    """The winner banners, each over the header row of its player's side panel: off the
    board, so no square or token is hidden."""
    return [obj("p%dtx" % (k + 1), (LEFT_CX, y), size,
                look=look("round", "banner", TOKEN_COLOURS[k], WHITE, 18),
                label=text(T[key]["en"], font, INK, True))
            for k, (key, y) in enumerate(zip(keys, ys))]


def tutorial_overlay(body_key, lets_play_label):
    return overlay("tutorıal", (800, 470), [
        caption("tutorıal-title", (WIDTH / 2, 168), (700, 56), TITLE, size=40, bold=True,
                color=GOLD),
        caption("tutorıal-text", (WIDTH / 2, 350), (720, 290), T[body_key]["en"], size=24),
        button(lets_play_label, (WIDTH / 2, 540), (280, 62), T["lets_play"]["en"],
               ["%s.tutkapa"], fill=PINK, font=26, shortcut="escape"),
    ])


def info_overlay(board_op_prefix, text_label, close_label):
    p = board_op_prefix
    return overlay("naber2", (700, 340), [
        obj("naber2-badge", (WIDTH / 2, 236), (64, 64), look=look("circle", "banner", PINK, WHITE),
            label=text("?", 36, WHITE, True)),
        caption(text_label, (WIDTH / 2, 384), (620, 200), T["custom_info"]["en"], size=22),
        close_button(close_label, (WIDTH / 2 + 318, 222), p + ".cıknbrr2"),
    ])


def fix_ops(o, prefix):
    """Fills in the board script's class name where a shared piece left "%s"."""
    if "button" in o:
        o["button"]["onClick"] = [op.replace("%s", prefix) for op in o["button"]["onClick"]]
    for c in o.get("children", []):
        fix_ops(c, prefix)
    return o


# The two looks of the sound button, on and off.
SOUND_ON, SOUND_OFF = "🔊", "🔇"


def sound_fx(sound_button=None):
    """The click of every button; with the scene's sound button, the look that follows the
    sound's on/off state."""
    scripts = [script("sescalmabuton", Ses="SoundFx", SesClip="audio/click.wav")]
    if sound_button:
        scripts.append(script("SoundButtonLook", button=sound_button, on=SOUND_ON, off=SOUND_OFF))
    return obj("SoundFx", audio={"clip": "audio/click.wav", "volume": 1.0, "loop": False},
               scripts=scripts)


def roll_on_space(o):
    """Space rolls the dice when no control has the keyboard focus."""
    if o["name"] == "Dice":
        o["shortcut"] = "space"
    for c in o.get("children", []):
        roll_on_space(c)


def scene(name, objects):
    unique_names(objects)
    for o in objects:
        roll_on_space(o)
    data = {"name": name, "size": [WIDTH, HEIGHT]}
    if any("portrait" in node for o in objects for node in walk(o)):
        data["portraitSize"] = [PORTRAIT_W, PORTRAIT_H]
    data.update({"background": BACKGROUND, "objects": objects})
    return data


# ---------------------------------------------------------------------------------------------
# Scene 1: the two-player board

# dildegiskenleri of the two-player board. The board rewrites 1, 2, 3 and 7 to 26; 0, 4, 5 and
# 6 keep their scene text and hold texts that need no translation.
BOARD2_REWRITTEN = {1, 2, 3} | set(range(7, 27))
BOARD2_LABELS = [
    ("TitleLabel", None, TITLE),                      # 0
    ("Player1MoveText", "roll1", None),               # 1
    ("Player2MoveText", "roll2", None),               # 2
    ("p1tx", "wins1", None),                          # 3
    ("P1Name", None, "P1"),                           # 4
    ("P2Name", None, "P2"),                           # 5
    ("SoundButton", None, SOUND_ON),                       # 6
    ("p2tx", "wins2", None),                          # 7
    ("cbutton", "done", None),                        # 8
    ("hbutton", "not_done", None),                    # 9
    ("PointsButton", "points", None),                 # 10
    ("CustomDaresButton", "custom", None),            # 11
    ("MenuButton", "menu", None),                     # 12
    ("tutorıal-text", "tutorial2", None),             # 13
    ("tutorıal-close", "lets_play", None),            # 14
    ("naber", "classic", None),                       # 15
    ("naber2-text", "custom_info", None),             # 16
    ("puanpanel-text", "shop", None),                 # 17
    ("s1-word", "skip", None),                             # 18
    ("s2-word", "pass", None),                             # 19
    ("s3-word", "skip", None),                             # 20
    ("s4-word", "pass", None),                             # 21
    ("winpanel-title1", "wins1", None),               # 22
    ("winpanel-title2", "wins2", None),               # 23
    ("winpanel-nolives", "no_lives", None),           # 24
    ("PlayAgainButton", "play_again", None),          # 25
    ("WinMenuButton", "menu", None),                  # 26
]


def with_scene_texts(entries):
    return [(name, key, T[key]["en"] if key else scene_text) for name, key, scene_text in entries]


class PanelMeasures:
    """Where things sit on a player's side panel: the two boards share the layout, not the
    sizes. Header items are (x from LEFT_X0, width, height, font size) on the header row."""

    def __init__(self, header, narrower, radius, dot, name, star, points, slots_y, slot_x,
                 slot_size, slot_radius, glyph):
        self.header, self.narrower, self.radius = header, narrower, radius
        self.dot, self.name, self.star, self.points = dot, name, star, points
        self.slots_y, self.slot_x, self.slot_size = slots_y, slot_x, slot_size
        self.slot_radius, self.glyph = slot_radius, glyph

    def slot(self, top, height, j):
        """Centre of card slot j (0: skip, 1: pass) of the panel at `top`."""
        return (LEFT_X0 + self.slot_x[j], top + self.slots_y(height))


PANEL2 = PanelMeasures(header=34, narrower=0, radius=22, dot=(28, 26), name=(92, 92, 40, 26),
                       star=(150, 30, 40, 26), points=(198, 70, 44, 32),
                       slots_y=lambda height: 64 + (height - 64) / 2, slot_x=(62, 178),
                       slot_size=(104, 150), slot_radius=14, glyph=34)
PANEL4 = PanelMeasures(header=28, narrower=12, radius=20, dot=(32, 24), name=(94, 88, 36, 24),
                       star=(150, 30, 36, 24), points=(196, 64, 40, 28),
                       slots_y=lambda height: 96, slot_x=(66, 174), slot_size=(100, 76),
                       slot_radius=12, glyph=30)


def player_panel(k, top, height, m):
    """Player k's side panel: name and points on the header row, the two card slots below."""
    colour = TOKEN_COLOURS[k - 1]
    hy = top + m.header

    def header(name, item, label, **style):
        x, w, h, size = item
        return caption(name % k, (LEFT_X0 + x, hy), (w, h), label, size=size, **style)

    slots = [obj("P%dSlot%d" % (k, j + 1), m.slot(top, height, j), m.slot_size,
                 look=look("round", fill="#ffffff0d", stroke="#ffffff30", radius=m.slot_radius),
                 label=text(glyph, m.glyph, "#ffffff30"))
             for j, glyph in enumerate([SKIP_GLYPH, PASS_GLYPH])]
    return obj("PlayerPanel%d" % k, (LEFT_CX, top + height / 2),
               (LEFT_X1 - LEFT_X0 - m.narrower, height),
               look=look("round", "panel", PANEL, colour, m.radius), children=[
        obj("P%dDot" % k, (LEFT_X0 + m.dot[0], hy), (m.dot[1], m.dot[1]),
            look=look("circle", "token", colour, WHITE), label=text(str(k), 14, INK, True)),
        header("P%dName", m.name, "P%d" % k, bold=True, color=colour, align="left"),
        header("P%dStar", m.star, "★", color=GOLD),
        header("P%dPoints", m.points, "0", bold=True),
        *slots,
    ])


def board2():
    prefix = "sıngle2"
    left_tops = [(TOP, 312), (TOP + 324, 312)]
    turn = [obj("Player%dMoveText" % k, (TURN_X, 132), (212, 100),
                label=text(T["roll%d" % k]["en"], 23, TOKEN_COLOURS[k - 1], True))
            for k in (1, 2)]

    objects = []
    objects += top_bar("TitleLabel", "SoundButton", prefix)
    objects += [player_panel(k, top, h, PANEL2) for k, (top, h) in enumerate(left_tops, 1)]
    objects += dice_corner(turn)
    objects += custom_promo(prefix, "hediye1", "?")
    # The board comes after the side columns, which it never overlaps: while a token walks,
    # only what lies above it in drawing order is drawn anew.
    objects += board_path(2)
    objects.append(board_dim())
    objects.append(custom_dare_panel(prefix))
    for k, (top, h) in enumerate(left_tops, 1):
        for j, (key, glyph) in enumerate([("skip", SKIP_GLYPH), ("pass", PASS_GLYPH)]):
            n = 2 * (k - 1) + j + 1
            pos, size = PANEL2.slot(top, h, j), PANEL2.slot_size
            objects.append(power_card("s%d" % n, pos, size, T[key]["en"], glyph, 40))
            objects.append(use_button("use%d" % n, pos, size, prefix + ".kullan%d" % n))
    objects.append(obj("Dice", DICE_POS, (110, 110), look=look(role="dice"),
                       image="DiceSides/6.png", touchable=True, scripts=[script("sıng2dice")]))
    objects += banners(["wins1", "wins2"], [top + PANEL2.header for top, _ in left_tops],
                       (236, 52), 20)
    objects.append(win_panel([T["wins1"]["en"], T["wins2"]["en"]], 1, T["play_again"]["en"],
                             T["menu"]["en"], prefix + ".tekrar", prefix + ".gecıs",
                             T["no_lives"]["en"]))
    objects += card_panel([prefix + ".butıs"],
                          lambda pos, size: button("hbutton", pos, size, T["not_done"]["en"],
                                                   [prefix + ".butısh"], fill=RED, font=24))
    # The panels a player opens from the top bar (and the tutorial) come last: opened while a
    # card is up they dim it with everything else, and closing them gives the card back.
    objects.append(overlay("puanpanel", (760, 440), [
        caption("puanpanel-title", (WIDTH / 2, 188), (600, 50), "★ 10", size=34, bold=True,
                color=GOLD),
        caption("puanpanel-text", (WIDTH / 2, 330), (680, 220), T["shop"]["en"], size=22),
        button("BuyP1", (WIDTH / 2 - 130, 496), (230, 62), "P1  −10 ★", [prefix + ".skartalp1"],
               fill=TOKEN_COLOURS[0], color=INK, font=24),
        button("BuyP2", (WIDTH / 2 + 130, 496), (230, 62), "P2  −10 ★", [prefix + ".skartalp2"],
               fill=TOKEN_COLOURS[1], color=INK, font=24),
        close_button("puanpanel-close", (WIDTH / 2 + 348, 172), prefix + ".puankapa"),
    ]))
    objects += shop_hints(prefix, 2)
    objects.append(info_overlay(prefix, "naber2-text", "naber2-close"))
    objects.append(fix_ops(tutorial_overlay("tutorial2", "tutorıal-close"), prefix))
    objects.append(language_grid())
    objects.append(sound_fx("SoundButton"))

    entries = with_scene_texts(BOARD2_LABELS)
    fields = language_fields(entries, BOARD2_REWRITTEN, objects, "LanguageButton")
    fields.update({"gp0": 0, "gp2": 0, "gp_text0": "P1Points", "gp_text2": "P2Points"})
    fields.update({"ceza%d" % n: "ceza%d" % n for n in range(1, 11)})
    fields.update({"kendı": "kendı", "idAndroid": "board2-interstitial",
                   "idIOS": "board2-interstitial-ios"})
    manager = obj("GameManager", scripts=[script(prefix, **fields)])
    portrait_board(objects, 2)
    return scene("board2", [obj("Board2", children=[manager] + objects)])


# ---------------------------------------------------------------------------------------------
# Scene 2: the four-player board

# dildegiskenleri of the four-player board. The board rewrites 0, 1, 2 and 7 to 30; 3 to 6 keep
# their scene text and hold texts that need no translation.
BOARD4_REWRITTEN = {0, 1, 2} | set(range(7, 31))
BOARD4_LABELS = [
    ("Player1MoveText", "turn1", None),               # 0
    ("Player2MoveText", "turn2", None),               # 1
    ("Player3MoveText", "turn3", None),               # 2
    ("TitleLabel", None, TITLE),                      # 3
    ("SoundButton", None, SOUND_ON),                       # 4
    ("CustomInfoButton", None, "?"),                  # 5
    ("naber2-close", None, "×"),                      # 6
    ("Player4MoveText", "turn4", None),               # 7
    ("p1tx", "wins1", None),                          # 8
    ("p2tx", "wins2", None),                          # 9
    ("p3tx", "wins3", None),                          # 10
    ("p4tx", "wins4", None),                          # 11
    ("cbutton", "done", None),                        # 12
    ("NotDoneButton", "not_done", None),              # 13
    ("PointsButton", "points", None),                 # 14
    ("CustomDaresButton", "custom", None),            # 15
    ("MenuButton", "menu", None),                     # 16
    ("tutorıal-text", "tutorial4", None),             # 17
    ("tutorıal-close", "lets_play", None),            # 18
    ("naber", "classic", None),                       # 19
    ("naber2-text", "custom_info", None),             # 20
    ("puanpanel-text", "shop", None),                 # 21
    ("SkipLegend", "skip_legend", None),              # 22
    ("PassLegend", "pass_legend", None),              # 23
    ("winpanel-title1", "team1_wins", None),          # 24
    ("winpanel-title2", "team2_wins", None),          # 25
    ("winpanel-title3", "final_order", None),         # 26
    ("winpanel-nolives", "no_lives", None),           # 27
    ("PlayAgainButton", "play_again", None),          # 28
    ("WinMenuButton", "menu", None),                  # 29
    ("KeepPlayingButton", "keep_playing", None),      # 30
]


def board4():
    prefix = "sıngle4gc"
    # Two teams of two panels; each team sits on a band of its own.
    tops = [TOP + 4, TOP + 160, TOP + 332, TOP + 488]
    height = 148
    turn = []
    for k in (1, 2, 3, 4):
        y = 108 if k in (1, 3) else 156
        turn.append(obj("Player%dMoveText" % k, (TURN_X, y), (216, 44),
                        label=text(T["turn%d" % k]["en"], 19, TOKEN_COLOURS[k - 1], True)))
    legend = [
        caption("SkipLegend", (430, 32), (150, 36), T["skip_legend"]["en"], size=18, color=SOFT),
        caption("PassLegend", (590, 32), (150, 36), T["pass_legend"]["en"], size=18, color=SOFT),
    ]

    objects = []
    objects += top_bar("TitleLabel", "SoundButton", prefix, extra=legend)
    objects.append(obj("TeamBand1", (LEFT_CX, TOP + 4 + 152), (LEFT_X1 - LEFT_X0, 316),
                       look=look("round", "panel", "#ff8a3d18", "#ff8a3d55", 26)))
    objects.append(obj("TeamBand2", (LEFT_CX, TOP + 332 + 152), (LEFT_X1 - LEFT_X0, 316),
                       look=look("round", "panel", "#a6e22e18", "#a6e22e55", 26)))
    objects += [player_panel(k, top, height, PANEL4) for k, top in enumerate(tops, 1)]
    objects += dice_corner(turn)
    objects += custom_promo(prefix, "hedıye2", "?")
    objects += board_path(4)  # after the side columns, as on the two-player board
    objects.append(board_dim())
    objects.append(custom_dare_panel(prefix))
    for k, top in enumerate(tops, 1):
        for j, glyph in enumerate([SKIP_GLYPH, PASS_GLYPH]):
            n = 2 * (k - 1) + j + 1
            pos, size = PANEL4.slot(top, height, j), PANEL4.slot_size
            objects.append(power_card("s%d" % n, pos, size, None, glyph, 40))
            objects.append(use_button("use%d" % n, pos, size, prefix + ".kullan%d" % n))
    objects.append(obj("Dice", DICE_POS, (110, 110), look=look(role="dice"),
                       image="DiceSides/6.png", touchable=True, scripts=[script("s4dıce")]))
    objects += banners(["wins1", "wins2", "wins3", "wins4"], [top + PANEL4.header for top in tops],
                       (222, 44), 17)
    buy = [button("BuyP%d" % k, (WIDTH / 2 + (k - 2.5) * 176, 506), (164, 60),
                  "P%d  −10 ★" % k, [prefix + ".skartalp%d" % k], fill=TOKEN_COLOURS[k - 1],
                  color=INK, font=21) for k in (1, 2, 3, 4)]
    objects.append(win_panel([T[k]["en"] for k in ("team1_wins", "team2_wins", "final_order")],
                             2, T["play_again"]["en"], T["menu"]["en"], prefix + ".tekrar",
                             prefix + ".gecıs", T["no_lives"]["en"],
                             keep=(T["keep_playing"]["en"], prefix + ".devamet")))
    # The Not done button is a child of "cbutton": it shows exactly while the card does.
    objects += card_panel([prefix + ".butıs"],
                          lambda pos, size: button("NotDoneButton", pos, size,
                                                   T["not_done"]["en"], [prefix + ".butısh"],
                                                   fill=RED, font=24),
                          skip_follows_confirm=True)
    # The panels a player opens from the top bar (and the tutorial) come last: opened while a
    # card is up they dim it with everything else, and closing them gives the card back.
    objects.append(overlay("puanpanel", (780, 440), [
        caption("puanpanel-title", (WIDTH / 2, 188), (600, 50), "★ 10", size=34, bold=True,
                color=GOLD),
        caption("puanpanel-text", (WIDTH / 2, 330), (700, 220), T["shop"]["en"], size=22),
        *buy,
        close_button("puanpanel-close", (WIDTH / 2 + 358, 172), prefix + ".puankapa"),
    ]))
    objects += shop_hints(prefix, 4)
    objects.append(info_overlay(prefix, "naber2-text", "naber2-close"))
    objects.append(fix_ops(tutorial_overlay("tutorial4", "tutorıal-close"), prefix))
    objects.append(language_grid())
    objects.append(sound_fx("SoundButton"))

    entries = with_scene_texts(BOARD4_LABELS)
    fields = language_fields(entries, BOARD4_REWRITTEN, objects, "LanguageButton")
    fields.update({"gp%d" % k: 0 for k in (1, 2, 3, 4)})
    fields.update({"gp_text%d" % k: "P%dPoints" % k for k in (1, 2, 3, 4)})
    fields.update({"ceza%d" % n: "ceza%d" % n for n in range(1, 11)})
    fields.update({"kendı": "kendı", "idAndroid": "board4-interstitial",
                   "idIOS": "board4-interstitial-ios"})
    manager = obj("GameManager", scripts=[script(prefix, **fields)])
    portrait_board(objects, 4)
    return scene("board4", [obj("Board4", children=[manager] + objects)])


# ---------------------------------------------------------------------------------------------
# Scene 3: the basic board (Turkish only, no languages, points or power-ups)

def basic():
    turn_texts = ["1. oyuncu zar at", "2. oyuncu zar at", "3. oyuncu zar at", "4. oyuncu zar at"]
    objects = [
        obj("TopBar", (WIDTH / 2, 32), (WIDTH - 16, 52),
            look=look("round", "panel", "#241a42", PANEL_EDGE, 18)),
        obj("TitleIcon", (44, 32), (40, 40), image="icons/dicedare.png"),
        caption("TitleLabel", (160, 32), (180, 40), TITLE, size=26, bold=True, color=GOLD),
        caption("Subtitle", (370, 32), (220, 40), "Klasik tahta", size=20, color=SOFT),
    ]
    objects += board_path(4)
    rows = []
    for k in (1, 2, 3, 4):
        y = TOP + 72 + (k - 1) * 56
        rows.append(obj("PlayerPanel%d" % k, (LEFT_CX, y), (LEFT_X1 - LEFT_X0 - 20, 48),
                        look=look("round", "panel", PANEL, TOKEN_COLOURS[k - 1] + "00", 16),
                        children=[
            obj("P%dDot" % k, (LEFT_X0 + 40, y), (28, 28),
                look=look("circle", "token", TOKEN_COLOURS[k - 1], WHITE),
                label=text(str(k), 15, INK, True)),
            caption("P%dName" % k, (LEFT_X0 + 152, y), (160, 40), "%d. oyuncu" % k,
                    size=22, bold=True, color=TOKEN_COLOURS[k - 1], align="left")]))
    objects.append(obj("PlayersPanel", (LEFT_CX, TOP + 140), (LEFT_X1 - LEFT_X0, 280),
                       look=look("round", "panel", PANEL, PANEL_EDGE, 22), children=[
        caption("PlayersTitle", (LEFT_CX, TOP + 28), (200, 36), "Oyuncular", size=22,
                bold=True, color=GOLD)] + rows))
    legend = []
    for i, (kind, name) in enumerate([("question", "Hareket"), ("dare", "Ceza"),
                                      ("luck", "Şans"), ("song", "Şarkı"),
                                      ("continue", "Devam")]):
        fill = SQUARE_LOOK[kind][0]
        y = TOP + 334 + i * 52
        legend.append(obj("legend-%s" % kind, (LEFT_X0 + 40, y), (40, 40),
                          look=look("circle", "square", fill, "#ffffff55", kind=kind)))
        legend.append(caption("legend-%s-name" % kind, (LEFT_X0 + 152, y), (160, 40), name,
                              size=20, align="left"))
    objects.append(obj("LegendPanel", (LEFT_CX, TOP + 438), (LEFT_X1 - LEFT_X0, 300),
                       look=look("round", "panel", PANEL, PANEL_EDGE, 22), children=legend))
    objects.append(obj("DicePanel", (RIGHT_CX, 190), (RIGHT_X1 - RIGHT_X0, 236),
                       look=look("round", "panel", PANEL, PANEL_EDGE, 22)))
    objects.append(obj("RulesPanel", (RIGHT_CX, 508), (RIGHT_X1 - RIGHT_X0, 376),
                       look=look("round", "panel", PANEL, PANEL_EDGE, 22), children=[
        caption("RulesTitle", (RIGHT_CX, 356), (300, 40), "Nasıl oynanır", size=24, bold=True,
                color=GOLD),
        caption("RulesText", (RIGHT_CX, 512), (300, 260),
                "Sırayla zara dokunun: piyon atılan sayı kadar ilerler ve durduğu kare bir kart "
                "verir. Kartı yapın, sonra Tamam'a basın. Devam karelerinde kart yoktur. Bitişe "
                "ilk varan oyunu bitirir!", size=21),
    ]))
    for k, t in enumerate(turn_texts, 1):
        objects.append(obj("Player%dMoveText" % k, (RIGHT_CX, 268), (320, 44),
                           label=text(t, 26, TOKEN_COLOURS[k - 1], True)))
    objects.append(obj("Dice", (RIGHT_CX, 156), (128, 128), look=look(role="dice"),
                       image="DiceSides/6.png", touchable=True,
                       scripts=[script("Dice", maxPlayers=4)]))
    objects.append(win_panel(["%d. oyuncu kazandı!" % k for k in (1, 2, 3, 4)], 1,
                             "Tekrar oyna", "Menü", "GameControl.tekrar", "GameControl.gecıs",
                             "Hiç canın kalmadı: menüde yeni can gelir ya da orada reklam izle."))
    objects.append(card(32))
    # Tamam takes the dice's place while the dice rests: squares without a card show it with no
    # card, and below the card it would lie over the squares.
    objects.append(button("cbutton", (RIGHT_CX, 156), (240, 62), "Tamam", ["GameControl.butıs"],
                          fill=GREEN, font=26))
    manager = obj("GameManager", scripts=[script("GameControl")])
    portrait_basic(objects)
    return scene("basic", [obj("BasicBoard", children=[manager] + objects)])


# ---------------------------------------------------------------------------------------------
# Scene 0: the main menu

# dildegiskenleri of the menu. The language script rewrites 0, 1, 2, 5, 6 and 11 to 23; 3, 4
# and 7 to 10 keep their scene text and hold texts that need no translation.
MENU_REWRITTEN = {0, 1, 2, 5, 6} | set(range(11, 24))
MENU_LABELS = [
    ("Subtitle", "subtitle", None),                   # 0
    ("Choice2-title", "mode2", None),                 # 1
    ("Choice4-title", "mode4", None),                 # 2
    ("Title", None, TITLE),                           # 3
    ("Choice2-count", None, "2"),                     # 4
    ("PlayButton", "play", None),                     # 5
    ("Choice2-line", "mode2_line", None),             # 6
    ("Choice4-count", None, "4"),                     # 7
    ("MuteButton", None, SOUND_ON),                        # 8
    ("CreditsButton", None, "ℹ"),                     # 9
    ("panelsıngle-close", None, "×"),                 # 10
    ("Choice4-line", "mode4_line", None),             # 11
    ("panelsıngle-text", "mode2_info", None),         # 12
    ("panmultı-text", "mode4_info", None),            # 13
    ("pannear-text", "about", None),                  # 14
    ("HowToPlayButton", "how_to_play", None),         # 15
    ("canpn-text", "lives_info", None),               # 16
    ("canpn-next", "next_life", None),                # 17
    ("RewardLifeButton", "ad_life", None),            # 18
    ("gppn-text", "bonus_info", None),                # 19
    ("RewardBonusButton", "ad_bonus", None),          # 20
    ("ChestButton", "chest", None),                   # 21
    ("IntroStart", "tap_to_start", None),             # 22
    ("QuitButton", "quit", None),                     # 23
]


def chip(name, pos, glyph, glyph_colour, count_name, op):
    """A counter on the top bar that opens its panel."""
    x, y = pos
    return obj(name, pos, (134, 50), look=look("round", "button", "#ffffff18", "#ffffff40", 25),
               button={"onClick": [op]}, children=[
        caption(name + "-glyph", (x - 36, y), (40, 40), glyph, size=26, color=glyph_colour),
        caption(count_name, (x + 16, y), (76, 40), "0", size=26, bold=True),
    ])


def choice_card(n, x, y, op, info_op):
    """One of the two board choices: a card that chooses it and its "?" for the details."""
    w, h = 360, 250
    dots = []
    for i in range(n):
        dots.append(obj("Choice%d-dot%d" % (n, i + 1), (x + (i - (n - 1) / 2) * 34, y + 96),
                        (24, 24), look=look("circle", "token", TOKEN_COLOURS[i], WHITE)))
    # The face is drawn on its own so the card reads as a panel; the card above it is the tap
    # area, holding the texts and the "?".
    face = obj("Choice%d-face" % n, (x, y), (w, h), look=look("round", "panel", PANEL, VIOLET, 30))
    return face, obj("Choice%d" % n, (x, y), (w, h), button={"onClick": [op]}, children=[
        caption("Choice%d-count" % n, (x, y - 66), (140, 100), str(n), size=84, bold=True,
                color=GOLD),
        caption("Choice%d-title" % n, (x, y + 14), (330, 40), T["mode%d" % n]["en"], size=30,
                bold=True),
        caption("Choice%d-line" % n, (x, y + 52), (330, 34), T["mode%d_line" % n]["en"],
                size=19, color=SOFT),
        *dots,
        button("Choice%d-info" % n, (x - w / 2 + 36, y - h / 2 + 36), (48, 48), "?",
               [info_op], fill="#ffffff22", font=24, shape="circle"),
    ])


def choice_marker(name, x, y):
    """The glow of a chosen board: rings around the card's edge that fade outwards, and a tick
    badge on its corner. It takes no taps, so the card beneath still does."""
    w, h, radius = 360, 250, 30
    rings = []
    for i, colour in enumerate([GOLD, GOLD, "#ffd76a99", "#ffd76a4d"]):
        d = 3 + 3 * i  # each ring is 3 wide, drawn inside its own edge
        rings.append(obj("%s-ring%d" % (name, i + 1), (x, y), (w + 2 * d, h + 2 * d),
                         look=look("round", "panel", "#00000000", colour, radius + d)))
    tick = obj(name + "-tick", (x + w / 2 - 10, y - h / 2 + 10), (54, 54),
               look=look("circle", fill=GOLD, stroke=WHITE), label=text("✓", 30, INK, True))
    return obj(name, (x, y), (w + 24, h + 24), children=rings + [tick])


def menu():
    g = "game2"
    cy = 420
    objects = [
        obj("MenuManager", scripts=[script(g, **{
            "panmultı": "panmultı", "vıdeopanel": "vıdeopanel", "panelıkı": "panelıkı",
            "can": 5, "can_text": "LivesCount", "gp": 0, "gp_text": "BonusCount",
            "verilen": 300, "Timer": "Timer",
            "id": "menu-rewarded-lives", "id2": "menu-rewarded-bonus", "count": 1,
            "rewardButton": "RewardLifeButton", "rewardButton2": "RewardBonusButton",
            "idAndroid": "menu-interstitial"})]),
        # The bonus chest runs from scene start on, whether or not its panel is open.
        obj("ChestManager", scripts=[script("rewardedmanager", id="menu-rewarded-chest",
                                            count=1, can_text="ChestCount")]),
        # Top bar.
        obj("TopBar", (WIDTH / 2, 40), (WIDTH - 16, 64),
            look=look("round", "panel", "#241a42", PANEL_EDGE, 22)),
        obj("LanguageButton", (56, 40), (64, 40), look=look("round", "button", radius=8),
            image=LANGUAGE_ICONS[DEFAULT_LANGUAGE], button=language_button_ops("dıldegıs")),
        language_grid_button("LanguageGridButton", (114, 40)),
        button("MuteButton", (172, 40), (52, 48), SOUND_ON, [g + ".mute"], fill="#ffffff22", font=26,
               shape="circle"),
        button("HowToPlayButton", (322, 40), (220, 48), T["how_to_play"]["en"], [g + ".panne"],
               fill="#ffffff22", font=20),
        button("CreditsButton", (466, 40), (52, 48), "ℹ", [g + ".açvıdeo"], fill="#ffffff22",
               font=24, shape="circle"),
        # The players' names: the button lists them and opens the panel where they are typed.
        button("NamesButton", (668, 40), (328, 48), "✎ P1 · P2 · P3 · P4", ["NameEntry.open"],
               fill="#ffffff22", font=19),
        chip("LivesChip", (906, 40), "♥", PINK, "LivesCount", g + ".accan"),
        chip("BonusChip", (1052, 40), "★", GOLD, "BonusCount", g + ".acgp"),
        button("QuitButton", (1196, 40), (128, 48), T["quit"]["en"], [g + ".cıkartık"],
               fill="#ffffff22", font=20),
        # Title.
        obj("TitleIcon", (392, 150), (104, 104), image="icons/dicedare.png"),
        caption("Title", (686, 146), (520, 90), TITLE, size=64, bold=True, color=GOLD),
        caption("Subtitle", (WIDTH / 2, 226), (900, 40), T["subtitle"]["en"], size=24, color=SOFT),
        # The two boards to choose from, each with its marker over it.
        obj("BoardChoice", (WIDTH / 2, cy), (800, 290), children=[
            *choice_card(2, 430, cy, g + ".te1", g + ".sınglee"),
            *choice_card(4, 850, cy, g + ".te3", g + ".multııı"),
            choice_marker("ıkı", 430, cy),
            choice_marker("dort", 850, cy),
        ]),
        # Entering a board: the entry tests first, then the life is spent.
        button("PlayButton", (WIDTH / 2, 628), (320, 80), T["play"]["en"],
               [g + ".gec", g + ".gec3", g + ".asasa"], fill=PINK, font=36, radius=40),
        # Play looks disabled while it would refuse, and a tap on it says why.
        tap_hint(),
        obj("MenuHintManager", scripts=[script(
            "MenuHints", hint="TapHint", play="PlayButton",
            noBoard=[T["hint_no_board"][lang] for lang in LANGS],
            noLives=[T["hint_no_lives"][lang] for lang in LANGS])]),
    ]
    # Panels, each over a dim backdrop.
    objects.append(overlay("panelsıngle", (720, 360), [
        caption("panelsıngle-title", (WIDTH / 2, 226), (600, 50), "2", size=44, bold=True,
                color=GOLD),
        caption("panelsıngle-text", (WIDTH / 2, 370), (640, 220), T["mode2_info"]["en"], size=23),
        close_button("panelsıngle-close", (WIDTH / 2 + 328, 212), g + ".kapansınglee"),
    ]))
    objects.append(overlay("panmultı", (720, 360), [
        caption("panmultı-title", (WIDTH / 2, 226), (600, 50), "4", size=44, bold=True,
                color=GOLD),
        caption("panmultı-text", (WIDTH / 2, 370), (640, 220), T["mode4_info"]["en"], size=23),
        close_button("panmultı-close", (WIDTH / 2 + 328, 212), g + ".kapapanmultı"),
    ]))
    objects.append(overlay("pannear", (780, 420), [
        caption("pannear-title", (WIDTH / 2, 200), (600, 56), TITLE, size=38, bold=True,
                color=GOLD),
        caption("pannear-text", (WIDTH / 2, 380), (700, 270), T["about"]["en"], size=23),
        close_button("pannear-close", (WIDTH / 2 + 358, 182), g + ".pannekapat"),
    ]))
    objects.append(overlay("canpn", (640, 440), [
        caption("canpn-heart", (WIDTH / 2, 196), (100, 70), "♥", size=56, color=PINK),
        caption("canpn-text", (WIDTH / 2, 290), (560, 110), T["lives_info"]["en"], size=22),
        caption("canpn-next", (WIDTH / 2 - 60, 384), (380, 40), T["next_life"]["en"], size=22,
                color=SOFT),
        obj("TimerChip", (WIDTH / 2 + 190, 384), (120, 48),
            look=look("round", "panel", "#ffffff18", GOLD, 24),
            children=[caption("Timer", (WIDTH / 2 + 190, 384), (110, 44), "300", size=28,
                              bold=True, color=GOLD)]),
        button("RewardLifeButton", (WIDTH / 2, 486), (420, 64), T["ad_life"]["en"],
               [g + ".ShowAds"], fill=PINK, font=24, interactable=False),
        close_button("canpn-close", (WIDTH / 2 + 288, 172), g + ".kapacan"),
    ]))
    objects.append(overlay("gppn", (660, 500), [
        caption("gppn-star", (WIDTH / 2, 160), (100, 64), "★", size=52, color=GOLD),
        caption("gppn-text", (WIDTH / 2, 240), (580, 90), T["bonus_info"]["en"], size=22),
        button("RewardBonusButton", (WIDTH / 2, 326), (420, 62), T["ad_bonus"]["en"],
               [g + ".ShowAds2"], fill=VIOLET, font=24, interactable=False),
        obj("Chest", (WIDTH / 2, 474), (560, 150),
            look=look("round", "panel", "#3a2a66", GOLD, 22), children=[
            obj("ChestBox", (WIDTH / 2 - 200, 458), (92, 72),
                look=look("round", "card", "#c98a2e", GOLD, 14), label=text("★", 34, GOLD, True)),
            caption("ChestCount", (WIDTH / 2 - 200, 520), (100, 34), "0", size=24, bold=True,
                    color=GOLD),
            button("ChestButton", (WIDTH / 2 + 60, 474), (360, 64), T["chest"]["en"],
                   ["rewardedmanager.ShowAds"], fill="#c98a2e", font=21),
        ]),
        close_button("gppn-close", (WIDTH / 2 + 298, 142), g + ".kapagppn"),
    ]))
    rows = []
    for k in (1, 2, 3, 4):
        y = 246 + (k - 1) * 78
        rows.append(obj("NameDot%d" % k, (WIDTH / 2 - 190, y), (40, 40),
                        look=look("circle", "token", TOKEN_COLOURS[k - 1], WHITE),
                        label=text(str(k), 20, INK, True)))
        rows.append(obj("Name%d" % k, (WIDTH / 2 + 30, y), (360, 54),
                        look=look("round", fill="#ffffff", stroke=TOKEN_COLOURS[k - 1], radius=14),
                        input={"maxChars": 12, "placeholder": "P%d" % k, "text": ""},
                        label=text("", 24, INK, True, align="left", wrap=False)))
    names = overlay("NamesPanel", (560, 440), [
        caption("NamesPanel-title", (WIDTH / 2, 178), (400, 50), "✎", size=36, bold=True,
                color=GOLD),
        *rows,
        close_button("NamesPanel-close", (WIDTH / 2 + 236, 184), "NameEntry.close"),
    ])
    objects.append(names)
    # Hides the panel at scene start and keeps what is typed.
    objects.append(obj("NamesManager", scripts=[
        script("NameEntry", fields=["Name%d" % k for k in (1, 2, 3, 4)], panel="NamesPanel",
               summary="NamesButton")]))
    # The second video panel: a quiet screen with the game's name and its eleven languages.
    flags = [obj("CreditsFlag%d" % i, (WIDTH / 2 + (i - 6) * 56, 462), (48, 30),
                 image=LANGUAGE_ICONS[i]) for i in range(1, 12)]
    objects.append(overlay("panelıkı", (760, 460), [
        obj("CreditsScreen", (WIDTH / 2, 340), (680, 300),
            look=look("round", "panel", "#0b0716", PANEL_EDGE, 18), raw_image=True),
        obj("CreditsIcon", (WIDTH / 2, 290), (120, 120), image="icons/dicedare.png"),
        caption("CreditsTitle", (WIDTH / 2, 392), (600, 56), TITLE, size=40, bold=True,
                color=GOLD),
        *flags,
        caption("CreditsHeart", (WIDTH / 2, 540), (200, 40), "♥ ★ ♪", size=24, color=PINK),
        close_button("panelıkı-close", (WIDTH / 2 + 348, 160), g + ".kapatvıdeo"),
    ]))
    # The intro video, shown first at every load of the menu and closed by its start button.
    objects.append(obj("vıdeopanel", (WIDTH / 2, HEIGHT / 2), (WIDTH, HEIGHT),
                       look=look("rect", "overlay", "#0b0716", blocks=True),
                       scripts=[script("VIDEOOYNAT", rawImage="IntroScreen",
                                       videoPlayer="IntroVideo", audioSource="IntroMusic")],
                       children=[
        obj("IntroScreen", (WIDTH / 2, 322), (960, 540),
            look=look("round", "panel", "#000000", PANEL_EDGE, 12), raw_image=True),
        obj("IntroVideo", video={"clip": "video/intro.ogv"}),
        obj("IntroMusic", audio={"clip": "audio/intro.ogg", "volume": 1.0, "loop": False}),
        button("IntroStart", (WIDTH / 2, 660), (380, 64), T["tap_to_start"]["en"],
               [g + ".basla"], fill=PINK, font=26, radius=32, shortcut="escape"),
        obj("IntroLanguageButton", (1216, 40), (64, 40), look=look("round", "button", radius=8),
            image=LANGUAGE_ICONS[DEFAULT_LANGUAGE], button=language_button_ops("dıldegıs")),
        language_grid_button("IntroLanguageGridButton", (1158, 40)),
    ]))
    # Over everything, the intro included: both of its buttons open it.
    objects.append(language_grid())
    objects.append(sound_fx("MuteButton"))

    entries = with_scene_texts(MENU_LABELS)
    fields = language_fields(entries, MENU_REWRITTEN, objects, "LanguageButton")
    fields["dilbt2"] = "IntroLanguageButton"
    # The language script sits next to the menu's own script, before anything it relabels.
    objects.insert(1, obj("LanguageManager", scripts=[script("dıldegıs", **fields)]))
    portrait_menu(objects)
    return scene("menu", objects)


# ---------------------------------------------------------------------------------------------
# The portrait layouts: the same objects arranged for a window taller than wide. Each scene's
# function below gives every placed object its place on the portrait canvas, by name; a piece
# placed as a block (the board with its path and tokens, a player's panel, a modal panel) keeps
# its inner arrangement, moved and scaled as one, so what lies where on it stays as in landscape.

PORTRAIT_W, PORTRAIT_H = 720, 1280
MARGIN = 8


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


def set_portrait(o, pl):
    """Stores a portrait place right after the object's landscape one, where a reader of the
    file looks for it."""
    items = [(k, v) for k, v in o.items() if k != "portrait"]
    at = max(i for i, (k, _) in enumerate(items) if k in ("name", "shown", "pos", "size")) + 1
    items.insert(at, ("portrait", pl))
    o.clear()
    o.update(items)


def place(o, pos, size=None, text_size=None):
    """Puts one object (not its children) at `pos`, with its own size and text size."""
    pl = {"pos": [num(pos[0]), num(pos[1])]}
    if size is not None:
        pl["size"] = [num(size[0]), num(size[1])]
    if text_size is not None:
        pl["textSize"] = num(text_size)
    set_portrait(o, pl)
    return o


def place_block(o, src, dst, scale=1.0):
    """Moves an object and everything inside it as one piece: the landscape point `src` goes
    to the portrait point `dst`, and the piece is scaled by `scale` around it."""
    for node in walk(o):
        if "pos" not in node:
            continue
        x, y = node["pos"][:2]
        pl = {"pos": [num(dst[0] + (x - src[0]) * scale), num(dst[1] + (y - src[1]) * scale)]}
        if scale != 1:
            pl["scale"] = scale
        set_portrait(node, pl)
    return o


def centre_of(o):
    return tuple(o["pos"][:2])


def by_name(objects):
    found = {}
    for o in objects:
        for node in walk(o):
            found[node["name"]] = node
    return found


def check_portrait(objects):
    """Every placed object has its portrait place, inside the portrait canvas."""
    for o in objects:
        for node in walk(o):
            if "pos" not in node:
                continue
            assert "portrait" in node, "%s has no portrait place" % node["name"]
            pl = node["portrait"]
            x, y = pl["pos"]
            scale = pl.get("scale", 1)
            w, h = pl.get("size", [v * scale for v in node.get("size", [0, 0])])
            assert (x - w / 2 >= -0.5 and y - h / 2 >= -0.5 and x + w / 2 <= PORTRAIT_W + 0.5
                    and y + h / 2 <= PORTRAIT_H + 0.5), \
                "%s lies outside the portrait canvas" % node["name"]


def portrait_overlay(o):
    """A modal panel: its dim backdrop covers the whole canvas, the panel sits in the middle,
    narrowed to the canvas where it is wider."""
    place(o, (PORTRAIT_W / 2, PORTRAIT_H / 2), (PORTRAIT_W, PORTRAIT_H))
    for panel in o["children"]:
        scale = min(1.0, (PORTRAIT_W - 3 * MARGIN) / panel["size"][0])
        place_block(panel, centre_of(o), (PORTRAIT_W / 2, PORTRAIT_H / 2), scale)


def portrait_overlays_inside(o):
    """The modal panels inside an object that has no place of its own (the language grid's
    manager)."""
    for c in o.get("children", []):
        if c.get("look", {}).get("role") == "overlay":
            portrait_overlay(c)
        else:
            portrait_overlays_inside(c)


def portrait_tap_hint(o):
    """The hint of a refused tap: its script puts it above the control it explains."""
    place(o, (PORTRAIT_W / 2, PORTRAIT_H / 2), (PORTRAIT_W - 6 * MARGIN, o["size"][1]))


# The board on top, as wide as in landscape; below it a row with the players' panels either side
# of the dice, and at the bottom the custom dares.
PORTRAIT_BOARD_SHIFT = (PORTRAIT_W / 2 - BOARD_CX, 0)
PORTRAIT_ROW_TOP = BOTTOM + MARGIN
PORTRAIT_SIDE_W = 180
PORTRAIT_MIDDLE_W = PORTRAIT_W - 2 * MARGIN - 2 * PORTRAIT_SIDE_W - 2 * MARGIN


def portrait_top_bar(o):
    """The title and the board's controls, closer together."""
    slots = {"TopBar": ((PORTRAIT_W / 2, 32), (PORTRAIT_W - 16, 52), None),
             "TitleIcon": ((36, 32), None, None),
             "TitleLabel": ((142, 32), (160, 40), 24),
             "PointsButton": ((370, 32), (130, 42), 20),
             "LanguageButton": ((476, 32), None, None),
             "SoundButton": ((540, 32), None, None),
             "MenuButton": ((640, 32), (120, 42), 20)}
    if o["name"] not in slots:
        return False
    pos, size, text_size = slots[o["name"]]
    place(o, pos, size, text_size)
    return True


def portrait_custom_area(o, top):
    """The custom dares, across the bottom: the promo with its fan of cards on the left and
    its buttons on the right, or the list with its ten fields in two columns."""
    cy = (top + PORTRAIT_H - MARGIN) / 2
    size = (PORTRAIT_W - 2 * MARGIN, PORTRAIT_H - MARGIN - top)
    landscape_cy = (CUSTOM_TOP + BOTTOM) / 2
    place(o, (PORTRAIT_W / 2, cy), size)
    if o["name"] == "CustomPromo":
        for c in o["children"]:
            if c["name"].startswith("PromoCard"):
                place_block(c, (RIGHT_CX, landscape_cy), (200, cy + 24))
            elif c["name"].startswith("legend-"):
                # The legend of the squares across the top right, as it is arranged beside
                # the board.
                place_block(c, (RIGHT_X0, CUSTOM_TOP), (PORTRAIT_W / 2 + 16, top))
        kids = by_name(o["children"])
        place(kids["CustomDaresButton"], (480, cy + 36))
        place(kids["CustomInfoButton"], (648, cy + 36))
        return
    kids = by_name(o["children"])
    place(kids["kendı"], (PORTRAIT_W / 2, top + 32), (size[0] - 20, 44))
    column_w = size[0] / 2
    for n in range(1, 11):
        column, row = divmod(n - 1, 5)
        x0 = MARGIN + column * column_w
        y = top + 84 + row * 44
        place(kids["ceza%d" % n], (x0 + 12 + 132, y))
        place(kids["choose%d" % n], (x0 + 12 + 264 + 8 + 26, y))


def portrait_board(objects, players):
    """The two card boards. `objects` are the board's top-level objects."""
    named = by_name(objects)
    row_h = 232 if players == 2 else 246
    row_cy = PORTRAIT_ROW_TOP + row_h / 2
    side_x = [MARGIN + PORTRAIT_SIDE_W / 2, PORTRAIT_W - MARGIN - PORTRAIT_SIDE_W / 2]
    custom_top = PORTRAIT_ROW_TOP + row_h + MARGIN
    panel_scale = 0.72 if players == 2 else 0.75
    # Where each player's panel goes: two either side of the dice, or a team of two on each
    # side, one above the other.
    panel_at = {}
    if players == 2:
        panel_at = {1: (side_x[0], row_cy), 2: (side_x[1], row_cy)}
    else:
        step = 119
        for k in (1, 2, 3, 4):
            x = side_x[0] if k <= 2 else side_x[1]
            panel_at[k] = (x, row_cy + (-step / 2 if k % 2 else step / 2))
    panel_centre = {k: centre_of(named["PlayerPanel%d" % k]) for k in panel_at}

    for o in objects:
        name = o["name"]
        if "pos" not in o and name not in ("Road", "Squares") and not name.startswith("Path"):
            portrait_overlays_inside(o)
            continue
        if portrait_top_bar(o):
            continue
        if name in ("BoardFrame", "Road", "Squares", "cezaP", "cbutton", "hbutton",
                    "NotDoneButton", "panelgıbı", "winpanel") or \
                re.fullmatch(r"(Path\d|Player\d)", name):
            # The board and everything that lies over it in landscape (the card, the dimming
            # behind it, the win panel) keep their arrangement.
            place_block(o, (0, 0), PORTRAIT_BOARD_SHIFT)
        elif re.fullmatch(r"PlayerPanel\d", name):
            k = int(name[-1])
            place_block(o, panel_centre[k], panel_at[k], panel_scale)
        elif re.fullmatch(r"(s|use)\d", name):
            k = (int(name[-1]) + 1) // 2
            place_block(o, panel_centre[k], panel_at[k], panel_scale)
        elif re.fullmatch(r"p\dtx", name):
            # A winner banner lies over its player's panel.
            k = int(name[1])
            place_block(o, panel_centre[k], panel_at[k], panel_scale)
        elif re.fullmatch(r"TeamBand\d", name):
            place(o, (side_x[int(name[-1]) - 1], row_cy), (PORTRAIT_SIDE_W, row_h))
        elif name == "DicePanel":
            place(o, (PORTRAIT_W / 2, row_cy), (PORTRAIT_MIDDLE_W, row_h))
        elif name == "Dice":
            place(o, (PORTRAIT_W / 2, PORTRAIT_ROW_TOP + 56), (100, 100))
        elif re.fullmatch(r"Player\dMoveText", name):
            k = int(name[len("Player")])
            if players == 2:
                place(o, (PORTRAIT_W / 2, PORTRAIT_ROW_TOP + 142), (PORTRAIT_MIDDLE_W - 24, 60))
            else:
                y = PORTRAIT_ROW_TOP + (122 if k in (1, 3) else 154)
                place(o, (PORTRAIT_W / 2, y), (PORTRAIT_MIDDLE_W - 24, 32))
        elif name == "naber":
            y = PORTRAIT_ROW_TOP + (202 if players == 2 else 190)
            place(o, (PORTRAIT_W / 2, y), (PORTRAIT_MIDDLE_W - 48, 32), 17)
        elif name in ("SkipLegend", "PassLegend"):
            x = PORTRAIT_W / 2 + (-72 if name == "SkipLegend" else 72)
            place(o, (x, PORTRAIT_ROW_TOP + 226), (140, 28), 16)
        elif name in ("CustomPromo", "cezalarınpaneli"):
            portrait_custom_area(o, custom_top)
        elif name in ("puanpanel", "naber2", "tutorıal"):
            portrait_overlay(o)
        elif name == "TapHint":
            portrait_tap_hint(o)
        else:
            raise AssertionError("no portrait place for %s" % name)
    check_portrait(objects)


def portrait_basic(objects):
    """The basic board: the board on top; below it the players and the legend on the left,
    the dice and the rules on the right."""
    left_x, right_x = MARGIN + 116, (MARGIN + 232 + MARGIN + PORTRAIT_W - MARGIN) / 2
    right_w = PORTRAIT_W - MARGIN - (2 * MARGIN + 232)
    top = PORTRAIT_ROW_TOP
    for o in objects:
        name = o["name"]
        if "pos" not in o and name not in ("Road", "Squares") and not name.startswith("Path"):
            continue
        if name == "TopBar":
            place(o, (PORTRAIT_W / 2, 32), (PORTRAIT_W - 16, 52))
        elif name in ("TitleIcon", "TitleLabel", "Subtitle"):
            place(o, {"TitleIcon": (36, 32), "TitleLabel": (150, 32), "Subtitle": (360, 32)}[name])
        elif name in ("BoardFrame", "Road", "Squares", "cezaP", "winpanel") or \
                re.fullmatch(r"(Path\d|Player\d)", name):
            place_block(o, (0, 0), PORTRAIT_BOARD_SHIFT)
        elif name == "cbutton":
            # Tamam takes the resting dice's place, as in landscape.
            place(o, (right_x, top + 84))
        elif name == "PlayersPanel":
            place_block(o, centre_of(o), (left_x, top + 133), 0.95)
        elif name == "LegendPanel":
            place_block(o, centre_of(o), (left_x, top + 274 + 138), 0.92)
        elif name == "DicePanel":
            place(o, (right_x, top + 118), (right_w, 236))
        elif name == "Dice":
            place(o, (right_x, top + 84))
        elif re.fullmatch(r"Player\dMoveText", name):
            place(o, (right_x, top + 182), (right_w - 40, 44))
        elif name == "RulesPanel":
            h = PORTRAIT_H - MARGIN - (top + 244)
            place(o, (right_x, top + 244 + h / 2), (right_w, h))
            kids = by_name(o["children"])
            place(kids["RulesTitle"], (right_x, top + 244 + 34), (right_w - 40, 40))
            place(kids["RulesText"], (right_x, top + 244 + 34 + (h - 34) / 2),
                  (right_w - 40, h - 90))
        else:
            raise AssertionError("no portrait place for %s" % name)
    check_portrait(objects)


def portrait_menu(objects):
    """The menu: the top bar closer together, the title, the two boards one above the other
    and Play below them."""
    top_bar = {"TopBar": ((PORTRAIT_W / 2, 40), (PORTRAIT_W - 16, 64), None),
               "LanguageButton": ((44, 40), None, None),
               "LanguageGridButton": ((102, 40), None, None),
               "MuteButton": ((154, 40), None, None),
               "HowToPlayButton": ((256, 40), (144, 48), 16),
               "CreditsButton": ((358, 40), None, None),
               "QuitButton": ((656, 40), (96, 48), 18)}
    chips = {"LivesChip": (438, 40), "BonusChip": (544, 40)}
    choices = {"2": (PORTRAIT_W / 2, 588), "4": (PORTRAIT_W / 2, 904)}
    for o in objects:
        name = o["name"]
        if "pos" not in o:
            portrait_overlays_inside(o)
            continue
        if name in top_bar:
            pos, size, text_size = top_bar[name]
            place(o, pos, size, text_size)
        elif name in chips:
            place_block(o, centre_of(o), chips[name], 0.75)
        elif name == "TitleIcon":
            place(o, (PORTRAIT_W / 2, 150), (120, 120))
        elif name == "Title":
            place(o, (PORTRAIT_W / 2, 268), (640, 90), 64)
        elif name == "Subtitle":
            place(o, (PORTRAIT_W / 2, 332), (680, 40))
        elif name == "NamesButton":
            place(o, (PORTRAIT_W / 2, 394), (440, 52), 20)
        elif name == "BoardChoice":
            place(o, (PORTRAIT_W / 2, 720), (480, 680))
            for c in o["children"]:
                n = "2" if c["name"] in ("Choice2-face", "Choice2", "ıkı") else "4"
                place_block(c, centre_of(c), choices[n], 1.2)
        elif name == "TapHint":
            portrait_tap_hint(o)
        elif name == "PlayButton":
            place(o, (PORTRAIT_W / 2, 1156), (400, 96), 40)
        elif name == "vıdeopanel":
            place(o, (PORTRAIT_W / 2, PORTRAIT_H / 2), (PORTRAIT_W, PORTRAIT_H))
            kids = by_name(o["children"])
            screen = kids["IntroScreen"]
            scale = (PORTRAIT_W - 2 * MARGIN) / screen["size"][0]
            place_block(screen, centre_of(screen), (PORTRAIT_W / 2, 560), scale)
            place(kids["IntroStart"], (PORTRAIT_W / 2, 1000), (420, 72), 28)
            place(kids["IntroLanguageButton"], (PORTRAIT_W - 56, 40))
            place(kids["IntroLanguageGridButton"], (PORTRAIT_W - 116, 40))
        elif o.get("look", {}).get("role") == "overlay":
            portrait_overlay(o)
        else:
            raise AssertionError("no portrait place for %s" % name)
    check_portrait(objects)


# ---------------------------------------------------------------------------------------------

def to_json(data):
    """JSON with one scene object to a line, indented by its depth in the tree, and nothing else
    spaced out: the game reads the file at every start, and blanks cost it time to skip, while
    a change to one object still shows as a change to one line."""
    def write(value, depth):
        if not isinstance(value, dict):
            return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        parts = []
        for key, item in value.items():
            name = json.dumps(key, ensure_ascii=False) + ":"
            if key in ("objects", "children") and isinstance(item, list) and item:
                lines = ",\n".join(" " * (depth + 1) + write(o, depth + 1) for o in item)
                parts.append(name + "[\n" + lines + "\n" + " " * depth + "]")
            else:
                parts.append(name + write(item, depth))
        return "{" + ",".join(parts) + "}"
    return write(data, 0) + "\n"


SCENES = [("menu.json", menu), ("board2.json", board2), ("board4.json", board4),
          ("basic.json", basic)]


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Write the scene files of Dice & Dare.")
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"),
                        help="folder to write the scene files into (default: assets/scenes)")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for file_name, build in SCENES:
        data = to_json(build())
        path = os.path.join(args.out, file_name)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
        print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
