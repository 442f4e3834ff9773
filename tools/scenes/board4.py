"""Scene 2: the four-player board: two teams of two."""

from .looks import GOLD, INK, PASS_GLYPH, RED, SKIP_GLYPH, SOFT, TOKEN_COLOURS, WIDTH
from .data import T
from .objects import button, caption, close_button, look, obj, overlay, scene, script, text
from .path import board_path, TOP
from .phone_board import phone_board, PHONE_BOARD_H
from .phone_wide import wide_board, WIDE_H, WIDE_W
from .looks import PHONE_W
from .board_parts import (undo_button, banners, board_dim, card_board_end, card_board_manager, card_panel,
                          custom_dare_panel, custom_promo, dice_corner, DICE_POS, LEFT_CX, LEFT_X0,
                          LEFT_X1, PANEL4, player_panel, portrait_board, power_card, top_bar,
                          TURN_X, use_button, win_panel)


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
    objects.append(undo_button(prefix))
    objects += banners(["wins1", "wins2", "wins3", "wins4"], [top + PANEL4.slots_y(height) for top in tops],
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
    objects += card_board_end(prefix, 4, "tutorial4")
    points = {"gp%d" % k: 0 for k in (1, 2, 3, 4)}
    points.update({"gp_text%d" % k: "P%dPoints" % k for k in (1, 2, 3, 4)})
    manager = card_board_manager(prefix, "board4", objects, points)
    portrait_board(objects, 4)
    phone_board(objects, 4)
    wide_board(objects, 4)
    return scene("board4", [obj("Board4", children=[manager] + objects)],
                 (PHONE_W, PHONE_BOARD_H), (WIDE_W, WIDE_H))
