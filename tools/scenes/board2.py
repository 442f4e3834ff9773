"""Scene 1: the two-player board."""

from .looks import GOLD, INK, PASS_GLYPH, RED, SKIP_GLYPH, TOKEN_COLOURS, WIDTH
from .data import T
from .objects import button, caption, close_button, look, obj, overlay, scene, script, text
from .path import board_path, TOP
from .phone_board import phone_board, PHONE_BOARD_H
from .phone_wide import wide_board, WIDE_H, WIDE_W
from .looks import PHONE_W
from .board_parts import (undo_button, banners, board_dim, card_board_end, card_board_manager, card_panel,
                          custom_dare_panel, custom_promo, dice_corner, DICE_POS, PANEL2,
                          player_panel, portrait_board, power_card, top_bar, TURN_X, use_button,
                          win_panel)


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
    objects.append(undo_button(prefix))
    objects += banners(["wins1", "wins2"], [top + PANEL2.slots_y(h) for top, h in left_tops],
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
    objects += card_board_end(prefix, 2, "tutorial2")
    points = {"gp0": 0, "gp2": 0, "gp_text0": "P1Points", "gp_text2": "P2Points"}
    manager = card_board_manager(prefix, "board2", objects, points)
    portrait_board(objects, 2)
    phone_board(objects, 2)
    wide_board(objects, 2)
    return scene("board2", [obj("Board2", children=[manager] + objects)],
                 (PHONE_W, PHONE_BOARD_H), (WIDE_W, WIDE_H))
