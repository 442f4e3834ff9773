"""Scene 3: the basic board (Turkish only, no languages, points or power-ups)."""

import re

from .looks import (GOLD, GREEN, INK, PANEL, PANEL_EDGE, PORTRAIT_H, PORTRAIT_W, SOFT, TITLE,
                    TOKEN_COLOURS, WHITE, WIDTH)
from .data import SQUARE_LOOK, T
from .objects import button, caption, look, obj, scene, script, text
from .portrait import by_name, centre_of, check_portrait, MARGIN, place, place_block
from .path import board_path, PORTRAIT_BOARD_SHIFT, PORTRAIT_ROW_TOP, TOP
from .board_parts import card, LEFT_CX, LEFT_X0, LEFT_X1, RIGHT_CX, RIGHT_X0, RIGHT_X1, win_panel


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
        caption("RulesTitle", (RIGHT_CX, 356), (300, 40), T["how_to_play"]["tr"], size=24, bold=True,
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
    # The texts it shares with the other boards are their Turkish ones.
    objects.append(win_panel([T["wins%d" % k]["tr"] for k in (1, 2, 3, 4)], 1,
                             T["play_again"]["tr"], T["menu"]["tr"], "GameControl.tekrar",
                             "GameControl.gecıs", T["no_lives"]["tr"]))
    objects.append(card(32))
    # Tamam takes the dice's place while the dice rests: squares without a card show it with no
    # card, and below the card it would lie over the squares.
    objects.append(button("cbutton", (RIGHT_CX, 156), (240, 62), "Tamam", ["GameControl.butıs"],
                          fill=GREEN, font=26))
    manager = obj("GameManager", scripts=[script("GameControl")])
    portrait_basic(objects)
    return scene("basic", [obj("BasicBoard", children=[manager] + objects)])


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
