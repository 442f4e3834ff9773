"""The card boards and the menu on a phone held sideways: a canvas 360 units tall whose width
grows with the screen (780 on a 19.5:9 phone). The boards: on the left the top bar's controls
and the players' panels, in the middle the board with the card over it, on the right the dice
with whose turn it is and Undo, and below them the custom dares."""

import re

from .objects import walk
from .path import BOARD_CX, BOTTOM, TOP
from .phone import (check_phone, phone_block, phone_control, phone_overlay,
                    phone_overlays_inside, phone_place, phone_tap_hint, sideways)
from .portrait import by_name

WIDE_W, WIDE_H = 780, 360
LANDSCAPE_BOARD_CENTRE = (BOARD_CX, (TOP + BOTTOM) / 2)
A0, A1 = 4, 168       # the left column
B0, B1 = 172, 472     # the board
C0, C1 = 476, 776     # the right column
BOARD_SCALE = 0.47


def wide_player_panel(panel, cards, banner, top, players):
    kids = by_name(panel["children"])
    k = int(panel["name"][-1])
    x0, x = A0, (A0 + A1) / 2
    w = A1 - A0
    if players == 2:
        h = 124
        hy = top + 16
        phone_place(panel, (x, top + h / 2), (w, h), radius=16)
        phone_place(kids["P%dDot" % k], (x0 + 16, hy), (20, 20), 14)
        phone_place(kids["P%dName" % k], (x0 + 64, hy), (68, 26), 15)
        phone_place(kids["P%dStar" % k], (x0 + 112, hy), (18, 26), 14)
        phone_place(kids["P%dPoints" % k], (x0 + 144, hy), (36, 26), 18)
        slots = [(x, top + 56), (x, top + 104)]
        slot_size = (w - 8, 44)
        banner_at, banner_size = (x, top + 80), (w - 8, 92)
    else:
        h = 56
        cy = top + h / 2
        phone_place(panel, (x, cy), (w, h), radius=14)
        phone_place(kids["P%dDot" % k], (x0 + 14, cy - 11), (20, 20), 14)
        phone_place(kids["P%dName" % k], (x0 + 49, cy - 11), (46, 22), 14)
        phone_place(kids["P%dStar" % k], (x0 + 16, cy + 13), (16, 22), 14)
        phone_place(kids["P%dPoints" % k], (x0 + 48, cy + 13), (44, 22), 15)
        slots = [(x0 + 96, cy), (x0 + 142, cy)]
        slot_size = (44, 48)
        banner_at, banner_size = (x0 + 119, cy), (88, 48)
    for j, (pos, (card, use)) in enumerate(zip(slots, cards)):
        phone_place(kids["P%dSlot%d" % (k, j + 1)], pos, slot_size, 20, radius=10)
        phone_place(card, pos, slot_size, 24, radius=10)
        if card.get("children"):
            glyph, word = card["children"]
            phone_place(glyph, (pos[0] - 56, pos[1]), (40, 40), 24)
            phone_place(word, (pos[0] + 20, pos[1]), (112, 36), 14)
        phone_place(use, pos, slot_size)
    phone_place(banner, banner_at, banner_size, 14 if players == 4 else 16, radius=14)
    return h


def wide_custom_area(o, top, bottom):
    cx = (C0 + C1) / 2
    kids = by_name(o["children"])
    if o["name"] == "CustomPromo":
        phone_place(o, (C0 + 99, bottom - 30), (198, 56), radius=16)
        kinds = [c for c in o["children"] if c["name"].startswith("legend-") and
                 not c["name"].endswith("-name")]
        for i, c in enumerate(kinds):
            col, row = i % 3, i // 3
            x = C0 + 4 + col * 98
            y = top + 56 + row * 32
            phone_place(c, (x + 10, y), (20, 20))
            phone_place(kids[c["name"] + "-name"], (x + 24 + 36, y), (72, 28), 14)
        for i, n in enumerate(("PromoCard1", "PromoCard2", "PromoCard3")):
            phone_place(kids[n], (C0 + 26 + i * 48, top + 142), (40, 56), 22, radius=8)
        phone_control(kids["CustomDaresButton"], (C0 + 76, bottom - 30), (144, 48), 17)
        phone_control(kids["CustomInfoButton"], (C0 + 174, bottom - 30), (44, 44), 22)
        return
    phone_place(o, (cx, (top + bottom) / 2), (C1 - C0, bottom - top), radius=16)
    phone_place(kids["kendı"], (cx, top + 22), (C1 - C0 - 8, 36), 14, radius=10)
    for n in range(1, 11):
        col, row = (n - 1) % 2, (n - 1) // 2
        x0 = C0 + 4 + col * 148
        y = top + 64 + row * 45
        phone_place(kids["ceza%d" % n], (x0 + 48, y), (96, 44), 14, radius=8)
        phone_control(kids["choose%d" % n], (x0 + 122, y), (44, 44), 18)


def wide_board(objects, players):
    """The two card boards on a phone held sideways."""
    with sideways(WIDE_W):
        _wide_board(objects, players)


def _wide_board(objects, players):
    named = by_name(objects)
    band_cy = WIDE_H / 2
    row_h = 64 if players == 2 else 80
    row_cy = 4 + row_h / 2
    custom_top, custom_bottom = 4 + row_h + 4, WIDE_H - 4
    players_top = 104
    pictures = set()
    top_bar = {"TopBar": ((A0 + A1) / 2, 52, A1 - A0, 96),
               "TitleIcon": (22, 28, 28, 28),
               "PointsButton": (79, 28, 78, 44),
               "SoundButton": (144, 28, 44, 44),
               "LanguageButton": (34, 76, 52, 44),
               "MenuButton": (115, 76, 102, 44)}
    for o in objects:
        name = o["name"]
        if "pos" not in o and name not in ("Road", "Squares") and not name.startswith("Path"):
            phone_overlays_inside(o, WIDE_H)
            continue
        if name in top_bar:
            x, y, w, h = top_bar[name]
            if "button" in o:
                phone_control(o, (x, y), (w, h), 17)
            else:
                phone_place(o, (x, y), (w, h), radius=16 if name == "TopBar" else None)
        elif name in ("Road", "Squares") or re.fullmatch(r"(Path\d|Player\d)", name):
            phone_block(o, LANDSCAPE_BOARD_CENTRE, ((B0 + B1) / 2, band_cy), BOARD_SCALE,
                        anchor=0.5)
            for node in walk(o):
                if node.get("label"):
                    pictures.add(node["name"])
                if re.fullmatch(r"Player\d", node["name"]):
                    node["phoneWide"]["size"] = [22, 22]
                    node["phoneWide"]["textSize"] = 14
        elif name in ("BoardFrame", "panelgıbı"):
            phone_place(o, ((B0 + B1) / 2, band_cy), (B1 - B0, WIDE_H - 8), anchor=0.5,
                        radius=20)
        elif name == "cezaP":
            phone_place(o, ((B0 + B1) / 2, 144), (B1 - B0 - 4, 272), 18, anchor=0.5, radius=20)
            phone_place(o["children"][0], ((B0 + B1) / 2, 30), (230, 28), 14, anchor=0.5)
        elif name in ("cbutton", "hbutton"):
            x = B0 + 70 if name == "cbutton" else B1 - 70
            phone_control(o, (x, WIDE_H - 30), (134, 48), 18, anchor=0.5)
            for c in o.get("children", []):
                phone_control(c, (B1 - 70, WIDE_H - 30), (134, 48), 18, anchor=0.5)
        elif name == "winpanel":
            phone_overlay(o, height=WIDE_H)
        elif re.fullmatch(r"PlayerPanel\d", name):
            k = int(name[-1])
            cards = [(named["s%d" % (2 * k - 1 + j)], named["use%d" % (2 * k - 1 + j)])
                     for j in (0, 1)]
            step = 128 if players == 2 else 60
            extra = 4 if players == 4 and k > 2 else 0  # the teams a little apart
            wide_player_panel(o, cards, named["p%dtx" % k], players_top + (k - 1) * step + extra,
                              players)
        elif re.fullmatch(r"(s|use)\d|p\dtx", name):
            continue
        elif re.fullmatch(r"TeamBand\d", name):
            team = int(name[-1])
            top = players_top + (team - 1) * 124
            phone_place(o, ((A0 + A1) / 2, top + 60), (A1 - A0 + 2, 122), radius=16)
        elif name == "DicePanel":
            phone_place(o, ((C0 + C1) / 2, row_cy), (C1 - C0, row_h), anchor=1, radius=16)
        elif name == "Dice":
            phone_place(o, (C0 + 32, row_cy), (56, 56), anchor=1)
        elif name == "UndoButton":
            phone_control(o, (C1 - 52, row_cy), (100, 44), 16, anchor=1)
        elif re.fullmatch(r"Player\dMoveText", name):
            k = int(name[len("Player")])
            if players == 2:
                phone_place(o, (C0 + 128, row_cy), (132, 56), 15, anchor=1)
            else:
                phone_place(o, (C0 + 128, row_cy + (-19 if k in (1, 3) else 19)), (132, 38), 14,
                            anchor=1)
        elif name == "naber":
            phone_place(o, ((C0 + C1) / 2, custom_top + 20), (C1 - C0 - 16, 28), 14, anchor=1)
        elif name in ("SkipLegend", "PassLegend"):
            y = custom_top + (128 if name == "SkipLegend" else 158)
            phone_place(o, (C1 - 70, y), (140, 28), 14, anchor=1)
        elif name == "TitleLabel":
            phone_place(o, (C1 - 50, custom_bottom - 30), (100, 44), 14, anchor=1)
        elif name in ("CustomPromo", "cezalarınpaneli"):
            wide_custom_area(o, custom_top, custom_bottom)
            for node in walk(o):
                if "phoneWide" in node:
                    node["phoneWide"]["anchor"] = 1
        elif o.get("look", {}).get("role") == "overlay":
            phone_overlay(o, height=WIDE_H)
        elif name == "TapHint":
            phone_tap_hint(o, WIDE_H)
        else:
            raise AssertionError("no sideways place for %s" % name)
    check_phone(objects, WIDE_H, pictures)


def wide_menu(objects, choice):
    """The menu on a phone held sideways: two rows of the top bar with the title, the two
    boards on the left, Play and the levels on the right. `choice` places a board's card."""
    with sideways(WIDE_W):
        _wide_menu(objects, choice)


def _wide_menu(objects, choice):
    bar = {"LanguageButton": (36, 28, 52, 44, 0), "LanguageGridButton": (90, 28, 48, 44, 0),
           "MuteButton": (140, 28, 44, 44, 0), "CreditsButton": (190, 28, 44, 44, 0),
           "QuitButton": (716, 28, 112, 44, 1),
           "HowToPlayButton": (92, 78, 168, 44, 0), "NamesButton": (300, 78, 240, 44, 0)}
    for o in objects:
        name = o["name"]
        if "pos" not in o:
            phone_overlays_inside(o, WIDE_H)
            continue
        if name in bar:
            x, y, w, h, anchor = bar[name]
            if "label" in o:
                phone_control(o, (x, y), (w, h), 18, anchor=anchor)
            else:
                phone_place(o, (x, y), (w, h), radius=8, anchor=anchor)
        elif name == "TopBar":
            phone_place(o, (WIDE_W / 2, 52), (WIDE_W - 8, 96), radius=20, anchor=0.5, grow=1)
        elif name in ("LivesChip", "BonusChip"):
            x = 490 if name == "LivesChip" else 610
            phone_place(o, (x, 78), (112, 44), radius=22)
            glyph, count = o["children"]
            phone_place(glyph, (x - 30, 78), (32, 36), 20)
            phone_place(count, (x + 16, 78), (56, 36), 20)
        elif name == "TitleIcon":
            phone_place(o, (246, 28), (40, 40), anchor=0.5)
        elif name == "Title":
            phone_place(o, (380, 28), (220, 48), 30, anchor=0.5)
        elif name == "Subtitle":
            phone_place(o, (WIDE_W / 2, 122), (WIDE_W - 16, 28), 15, anchor=0.5)
        elif name == "BoardChoice":
            phone_place(o, (194, 248), (380, 216), anchor=0.3)
            for c in o["children"]:
                n = "2" if c["name"] in ("Choice2-face", "Choice2", "ıkı") else "4"
                choice(c, 100 if n == "2" else 280, 248, 0.3)
        elif name == "TapHint":
            phone_tap_hint(o, WIDE_H)
        elif name == "PlayButton":
            phone_control(o, (590, 200), (300, 60), 30, anchor=0.9)
        elif name == "LevelButton":
            phone_control(o, (590, 262), (300, 48), 17, anchor=0.9)
        elif name == "PhonesButton":
            phone_control(o, (590, 318), (300, 48), 17, anchor=0.9)
        elif name == "vıdeopanel":
            phone_place(o, (WIDE_W / 2, WIDE_H / 2), (WIDE_W, WIDE_H), anchor=0.5, grow=1)
            kids = by_name(o["children"])
            phone_place(kids["IntroScreen"], (200, 190), (380, 214), anchor=0.3, radius=10)
            phone_control(kids["IntroStart"], (590, 312), (300, 52), 22, anchor=0.9)
            notice = kids["LevelNotice"]
            phone_place(notice, (590, 172), (340, 196), anchor=0.9, radius=16)
            notice_text, notice_family = notice["children"]
            phone_place(notice_text, (590, 132), (324, 110), 14, anchor=0.9)
            phone_control(notice_family, (590, 238), (300, 48), 16, anchor=0.9)
            phone_place(kids["IntroLanguageButton"], (WIDE_W - 36, 28), (56, 44), radius=8,
                        anchor=1)
            phone_control(kids["IntroLanguageGridButton"], (WIDE_W - 96, 28), (48, 44),
                          anchor=1)
        elif o.get("look", {}).get("role") == "overlay":
            phone_overlay(o, height=WIDE_H)
        else:
            raise AssertionError("no sideways place for %s" % name)
    check_phone(objects, WIDE_H)
