"""Pieces the boards share: the top bar, the dice corner, the custom dares, the card over the
board, the win panel, the power-up cards and the players' side panels of the two card boards,
and the portrait layout of a card board."""

import re

from .data import LEGEND_KINDS, LANGS, SQUARE_LOOK, T
from .language import (DEFAULT_LANGUAGE, LANGUAGE_ICONS, language_button_ops, language_fields,
                       language_grid)
from .looks import (CARD, DIM, GOLD, GREEN, INK, PANEL, PANEL_EDGE, PASS_GLYPH, PINK,
                    PORTRAIT_H, PORTRAIT_W, SKIP_GLYPH, SOFT, SOUND_ON, TITLE, TOKEN_COLOURS,
                    VIOLET, WHITE, WIDTH)
from .objects import (button, caption, close_button, fix_ops, look, obj, overlay, script,
                      sound_fx, tap_hint, text)
from .path import BOARD_CX, BOARD_X0, BOARD_X1, BOTTOM, PORTRAIT_BOARD_SHIFT, PORTRAIT_ROW_TOP, TOP
from .portrait import (by_name, centre_of, check_portrait, place, place_block,
                       portrait_overlay, portrait_overlays_inside, portrait_tap_hint, MARGIN)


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
        button("MenuButton", (1192, 32), (130, 42), T["menu"]["en"], ["ConfirmPanel.open"],
               fill="#ffffff22", font=20),
    ]


def undo_button(board_op_prefix):
    """Shown for a few seconds after a card is judged or a power-up used: takes it back. In the
    top bar; in portrait beside the dice, so it comes after the dice panel in tree order."""
    return button("UndoButton", (752, 32), (130, 42), T["undo"]["en"],
                  [board_op_prefix + ".gerial"], fill="#ffffff22", font=18)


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
    top = cy - (360 + 30 * (points_lines - 1)) / 2
    # The panel's buttons sit below the row of the card's buttons, never where Done or Not done
    # was: a judging tap a moment late must not start a new game.
    buttons_y = CARD_POS[1] + CARD_SIZE[1] / 2 + 44 + 31 + 14 + 29
    panel_h = buttons_y + 56 - top
    panel_cy = top + panel_h / 2
    children = [obj("winpanel-badge", (BOARD_CX, top + 10), (76, 76),
                    look=look("circle", "banner", GOLD, WHITE), label=text("★", 44, INK, True))]
    for n, t in enumerate(titles, 1):
        children.append(caption("winpanel-title%d" % n, (BOARD_CX, top + 124), (520, 60), t,
                                size=34, bold=True, color=GOLD))
    children.append(caption("winpanel-points", (BOARD_CX, top + 194 + 15 * (points_lines - 1)),
                            (520, 40 * points_lines), "", size=24, bold=True))
    children.append(caption("winpanel-nolives", (BOARD_CX, buttons_y - 68), (520, 56), no_lives,
                            size=17, color=PINK))
    # Play again at the far end from Menu, where no card button lies above it.
    row = [("WinMenuButton", menu_label, menu_op, "#ffffff22", WHITE),
           ("PlayAgainButton", play_label, play_op, PINK, INK)]
    if keep:
        row.insert(1, ("KeepPlayingButton", keep[0], keep[1], GREEN, WHITE))
    width = 520 / len(row) - 12
    for i, (name, label, op, fill, ink) in enumerate(row):
        x = BOARD_CX - 260 + (i + 0.5) * 520 / len(row)
        children.append(button(name, (x, buttons_y), (width, 58), label, [op], fill=fill,
                               color=ink, font=20 if keep else 22))
    panel = obj("winpanel-panel", (BOARD_CX, panel_cy), (580, panel_h),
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
    """The winner banners, each across the card slots of its player's side panel: off the
    board, so no square or token is hidden, and below the header row, so the name and the
    points stay in sight."""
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


def shop_hints(prefix, players):
    """Dims the buy buttons of players with too few points, and says so on a tap."""
    keys = {2: ["gp0", "gp2"], 4: ["gp1", "gp2", "gp3", "gp4"]}[players]
    return [tap_hint(), obj("ShopHintManager", scripts=[script(
        "ShopHints", hint="TapHint", buy=["BuyP%d" % k for k in range(1, players + 1)],
        points=["%s.%s" % (prefix, key) for key in keys],
        needPoints=[T["hint_points"][lang] for lang in LANGS])])]


def confirm_overlay(name, question_key, go_key, go_op, stay_key):
    """A question before a step that loses something: the control that would take the step
    opens it (`ConfirmPanel.open`); Stay (or Escape) closes it, the other button takes the
    step."""
    return [overlay(name, (560, 260), [
        caption(name + "-text", (WIDTH / 2, 318), (480, 80), T[question_key]["en"], size=30,
                bold=True, color=GOLD),
        button(name + "-stay", (WIDTH / 2 - 130, 420), (220, 62), T[stay_key]["en"],
               ["ConfirmPanel.close"], fill=GREEN, font=24, shortcut="escape"),
        button(name + "-go", (WIDTH / 2 + 130, 420), (220, 62), T[go_key]["en"], [go_op],
               fill="#ffffff22", font=24),
    ]), obj(name + "Manager", scripts=[script("ConfirmPanel", panel=name)])]


def card_board_end(prefix, players, tutorial_key):
    """What both card boards end with, over everything else: the hints of the shop, the info
    panel of the custom dares, the tutorial, the language grid, the question before leaving
    the game and the sound effects."""
    return [*shop_hints(prefix, players), info_overlay(prefix, "naber2-text", "naber2-close"),
            fix_ops(tutorial_overlay(tutorial_key, "tutorıal-close"), prefix), language_grid(),
            *confirm_overlay("LeavePanel", "leave_game", "leave", prefix + ".gecıs", "stay"),
            sound_fx("SoundButton")]


def card_board_manager(prefix, screen, objects, points):
    """The board script's object: its label tables, its points fields (`points`), the custom
    dare fields and the ad units of its interstitial."""
    fields = language_fields(screen, objects, "LanguageButton")
    fields.update(points)
    fields.update({"ceza%d" % n: "ceza%d" % n for n in range(1, 11)})
    fields.update({"kendı": "kendı", "idAndroid": screen + "-interstitial",
                   "idIOS": screen + "-interstitial-ios"})
    return obj("GameManager", scripts=[script(prefix, **fields)])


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


# Below the board in portrait, a row with the players' panels either side of the dice, and at
# the bottom the custom dares.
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
        elif name == "UndoButton":
            # Beside the dice: the top bar has no room for it in portrait.
            place(o, (PORTRAIT_W / 2 + 104, PORTRAIT_ROW_TOP + 56), (96, 44), 15)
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
        elif name in ("puanpanel", "naber2", "tutorıal", "LeavePanel"):
            portrait_overlay(o)
        elif name == "TapHint":
            portrait_tap_hint(o)
        else:
            raise AssertionError("no portrait place for %s" % name)
    check_portrait(objects)
