"""The two card boards on a phone held upright: the top bar, the board across the width with
the card over it, a row with the dice, whose turn it is and Undo, the players' panels, and at
the bottom the custom dares (before they are opened: the mode, what the squares mean and the
buttons; after: the chosen dare and the ten fields)."""

import re

from .objects import walk
from .path import BOARD_CX, BOTTOM, TOP
from .phone import (check_phone, phone_block, phone_control, phone_overlay,
                    phone_overlays_inside, phone_place, phone_tap_hint)
from .portrait import by_name
from .looks import PHONE_W

PHONE_BOARD_H = 740   # the boards' canvas: a 9:18.5 phone; taller ones grow it
BOARD_SCALE = 0.375
BAND_TOP, BAND_H = 52, 240
BAND_CY = BAND_TOP + BAND_H / 2
LANDSCAPE_BOARD_CENTRE = (BOARD_CX, (TOP + BOTTOM) / 2)
X0, X1 = 8, PHONE_W - 8


def phone_top_bar(o):
    slots = {"TopBar": ((PHONE_W / 2, 26), (PHONE_W - 8, 48)),
             "TitleIcon": ((22, 26), (28, 28)),
             "PointsButton": ((96, 26), (92, 44)),
             "LanguageButton": ((176, 26), (52, 44)),
             "SoundButton": ((228, 26), (44, 44)),
             "MenuButton": ((302, 26), (96, 44))}
    if o["name"] not in slots:
        return False
    pos, size = slots[o["name"]]
    if "button" in o:
        phone_control(o, pos, size, 17)
    else:
        phone_place(o, pos, size, radius=16 if o["name"] == "TopBar" else None)
    return True


def phone_player_panel(panel, cards, banner, x, top, players, anchor):
    """Player k's panel with its power-up cards (`cards`: (card, use button) per slot) and its
    winner banner over the card slots."""
    kids = by_name(panel["children"])
    k = int(panel["name"][-1])
    x0 = x - 86
    if players == 2:
        h = 124
        hy = top + 16
        phone_place(panel, (x, top + h / 2), (172, h), radius=16, anchor=anchor)
        phone_place(kids["P%dDot" % k], (x0 + 16, hy), (20, 20), 14, anchor=anchor)
        phone_place(kids["P%dName" % k], (x0 + 64, hy), (68, 26), 15, anchor=anchor)
        phone_place(kids["P%dStar" % k], (x0 + 110, hy), (18, 26), 14, anchor=anchor)
        phone_place(kids["P%dPoints" % k], (x0 + 144, hy), (44, 26), 18, anchor=anchor)
        slots = [(x, top + 56), (x, top + 104)]
        slot_size = (160, 44)
        banner_at, banner_size = (x, top + 80), (164, 92)
    else:
        h = 56
        cy = top + h / 2
        phone_place(panel, (x, cy), (172, h), radius=14, anchor=anchor)
        phone_place(kids["P%dDot" % k], (x0 + 14, cy - 11), (20, 20), 14, anchor=anchor)
        phone_place(kids["P%dName" % k], (x0 + 52, cy - 11), (52, 22), 14, anchor=anchor)
        phone_place(kids["P%dStar" % k], (x0 + 16, cy + 13), (16, 22), 14, anchor=anchor)
        phone_place(kids["P%dPoints" % k], (x0 + 48, cy + 13), (44, 22), 15, anchor=anchor)
        slots = [(x0 + 104, cy), (x0 + 150, cy)]
        slot_size = (44, 48)
        banner_at, banner_size = (x0 + 128, cy), (88, 48)
    for j, (pos, (card, use)) in enumerate(zip(slots, cards)):
        slot = kids["P%dSlot%d" % (k, j + 1)]
        phone_place(slot, pos, slot_size, 20, radius=10, anchor=anchor)
        phone_place(card, pos, slot_size, 24, radius=10, anchor=anchor)
        glyph_word = card.get("children", [])
        if glyph_word:  # the glyph at the left, the word beside it
            glyph, word = glyph_word
            phone_place(glyph, (pos[0] - 56, pos[1]), (40, 40), 24, anchor=anchor)
            phone_place(word, (pos[0] + 20, pos[1]), (112, 36), 14, anchor=anchor)
        phone_place(use, pos, slot_size, anchor=anchor)
    phone_place(banner, banner_at, banner_size, 14 if players == 4 else 16, radius=14, anchor=anchor)
    return h


def phone_custom_area(o, top, bottom):
    """The custom dares across the bottom, in either of their two states."""
    cy = (top + bottom) / 2
    kids = by_name(o["children"])
    if o["name"] == "CustomPromo":
        # Its face only behind its buttons: what lies above them (the mode, the game's name
        # and on the four-player board what the power-up signs mean) comes before it.
        phone_place(o, (X0 + 123, bottom - 30), (246, 56), anchor=1, radius=16)
        kinds = [c for c in o["children"] if c["name"].startswith("legend-") and
                 not c["name"].endswith("-name")]
        for i, c in enumerate(kinds):
            col, row = i % 3, i // 3
            x = X0 + 8 + col * 112
            y = top + 56 + row * 32
            phone_place(c, (x + 10, y), (20, 20), anchor=1)
            name = kids[c["name"] + "-name"]
            phone_place(name, (x + 24 + 42, y), (84, 28), 14, anchor=1)
        for i, n in enumerate(("PromoCard1", "PromoCard2", "PromoCard3")):
            phone_place(kids[n], (X0 + 30 + i * 48, top + 146), (40, 56), 22, anchor=1,
                        radius=8)
        phone_control(kids["CustomDaresButton"], (X0 + 96, bottom - 30), (192, 48), 17,
                      anchor=1)
        phone_control(kids["CustomInfoButton"], (X0 + 218, bottom - 30), (44, 44), 22,
                      anchor=1)
        return
    phone_place(o, (PHONE_W / 2, cy), (X1 - X0, bottom - top), anchor=1, radius=16)
    phone_place(kids["kendı"], (PHONE_W / 2, top + 24), (X1 - X0 - 8, 36), 14, anchor=1,
                radius=10)
    for n in range(1, 11):
        col, row = (n - 1) % 3, (n - 1) // 3
        x0 = X0 + 4 + col * 112
        y = top + 70 + row * 48
        if n == 10:  # the tenth in the middle of the last row
            x0 = X0 + 4 + 112
        phone_place(kids["ceza%d" % n], (x0 + 30, y), (60, 44), 14, anchor=1, radius=8)
        phone_control(kids["choose%d" % n], (x0 + 86, y), (44, 44), 18, anchor=1)


def phone_board(objects, players):
    """The two card boards on a phone. `objects` are the board's top-level objects."""
    named = by_name(objects)
    row_top = BAND_TOP + BAND_H + 4
    row_h = 64 if players == 2 else 80
    row_cy = row_top + row_h / 2
    players_top = row_top + row_h + 4
    players_h = 124 if players == 2 else 116
    custom_top = players_top + players_h + 4
    custom_bottom = PHONE_BOARD_H - 4
    column_x = [X0 + 86, X1 - 86]
    # The slack of a taller phone: the board band keeps its place below the top bar, the rows
    # below share the room that comes, the custom dares keep to the bottom.
    row_anchor, players_anchor = 0.5, 0.75
    pictures = set()
    for o in objects:
        name = o["name"]
        if "pos" not in o and name not in ("Road", "Squares") and not name.startswith("Path"):
            phone_overlays_inside(o, PHONE_BOARD_H)
            continue
        if phone_top_bar(o):
            continue
        if name in ("Road", "Squares") or re.fullmatch(r"(Path\d|Player\d)", name):
            phone_block(o, LANDSCAPE_BOARD_CENTRE, (PHONE_W / 2, BAND_CY), BOARD_SCALE,
                        anchor=0.25)
            for node in walk(o):
                if node.get("label"):
                    pictures.add(node["name"])
                if re.fullmatch(r"Player\d", node["name"]):  # a token a finger can follow
                    node["phone"]["size"] = [20, 20]
                    node["phone"]["textSize"] = 14
        elif name in ("BoardFrame", "panelgıbı"):
            phone_place(o, (PHONE_W / 2, BAND_CY), (X1 - X0, BAND_H), anchor=0.25, radius=20)
        elif name == "cezaP":
            phone_place(o, (PHONE_W / 2, BAND_CY - 24), (336, 184), 18, anchor=0.25, radius=20)
            phone_place(o["children"][0], (PHONE_W / 2, BAND_CY - 24 - 72), (250, 28), 14,
                        anchor=0.25)
        elif name == "cbutton":
            # Done and Not done far apart, below the card.
            phone_control(o, (X0 + 79, BAND_TOP + BAND_H - 26), (150, 48), 18, anchor=0.25)
            for c in o.get("children", []):
                phone_control(c, (X1 - 79, BAND_TOP + BAND_H - 26), (150, 48), 18, anchor=0.25)
        elif name == "hbutton":
            phone_control(o, (X1 - 79, BAND_TOP + BAND_H - 26), (150, 48), 18, anchor=0.25)
        elif name == "winpanel":
            phone_overlay(o, height=PHONE_BOARD_H)
        elif re.fullmatch(r"PlayerPanel\d", name):
            k = int(name[-1])
            cards = [(named["s%d" % (2 * k - 1 + j)], named["use%d" % (2 * k - 1 + j)])
                     for j in (0, 1)]
            if players == 2:
                x, top = column_x[k - 1], players_top
            else:
                x = column_x[0 if k <= 2 else 1]
                top = players_top + (0 if k % 2 else 60)
            phone_player_panel(o, cards, named["p%dtx" % k], x, top, players, players_anchor)
        elif re.fullmatch(r"(s|use)\d|p\dtx", name):
            continue  # placed with its player's panel
        elif re.fullmatch(r"TeamBand\d", name):
            x = column_x[int(name[-1]) - 1]
            phone_place(o, (x, players_top + players_h / 2), (176, players_h + 4), radius=16,
                        anchor=players_anchor)
        elif name == "DicePanel":
            phone_place(o, (PHONE_W / 2, row_cy), (X1 - X0, row_h), anchor=row_anchor,
                        radius=16)
        elif name == "Dice":
            phone_place(o, (X0 + 32, row_cy), (56, 56), anchor=row_anchor)
        elif name == "UndoButton":
            phone_control(o, (X1 - 50, row_cy), (100, 44), 16, anchor=row_anchor)
        elif re.fullmatch(r"Player\dMoveText", name):
            k = int(name[len("Player")])
            if players == 2:
                phone_place(o, (162, row_cy), (164, 56), 15, anchor=row_anchor)
            else:
                y = row_cy + (-19 if k in (1, 3) else 19)
                phone_place(o, (162, y), (164, 38), 14, anchor=row_anchor)
        elif name == "naber":
            phone_place(o, (PHONE_W / 2, custom_top + 20), (328, 28), 14, anchor=1)
        elif name in ("SkipLegend", "PassLegend"):
            y = custom_top + (128 if name == "SkipLegend" else 158)
            phone_place(o, (X1 - 88, y), (176, 28), 14, anchor=1)
        elif name == "TitleLabel":
            # Beside the custom dares' buttons, where their panel covers it once opened.
            phone_place(o, (X1 - 48, custom_bottom - 30), (96, 44), 14, anchor=1)
        elif name in ("CustomPromo", "cezalarınpaneli"):
            phone_custom_area(o, custom_top, custom_bottom)
        elif o.get("look", {}).get("role") == "overlay":
            phone_overlay(o, height=PHONE_BOARD_H)
        elif name == "TapHint":
            phone_tap_hint(o, PHONE_BOARD_H)
        else:
            raise AssertionError("no phone place for %s" % name)
    check_phone(objects, PHONE_BOARD_H, pictures)
