"""The path of the boards: the squares, the road between them, each token's waypoints and
the tokens. All three boards walk the same path."""

import math

from .data import LANDING, SQUARE_LOOK, SQUARES
from .looks import INK, PANEL_EDGE, PORTRAIT_W, TOKEN_COLOURS, WHITE
from .objects import look, obj, script, text
from .portrait import MARGIN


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
    road = [obj("road-%d" % i, (x, y), (ROAD_WIDTH, ROAD_WIDTH),
                look=look("circle", fill="#33285c"))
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


# In portrait the board sits on top, as wide as in landscape, with the rest in rows below it.
PORTRAIT_BOARD_SHIFT = (PORTRAIT_W / 2 - BOARD_CX, 0)
PORTRAIT_ROW_TOP = BOTTOM + MARGIN
