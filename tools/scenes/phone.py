"""The phone's own layout: the same objects arranged for the small screen of a phone held
upright, where a unit of the canvas is at least a CSS pixel (the canvas is 360 wide, and its
height grows with the screen's shape, from 640 on a 9:16 phone to 840 on a 9:21 one). Every
control is at least 44 x 44 units and every text at least 14. A place's "anchor" is the share
of the growth that moves it down, "grow" the share that lengthens it.

The modal panels are arranged by rule rather than one by one: their contents, read in rows as
they sit in landscape, are set one row below the other across the width of the screen, each
text as tall as its longest translation needs."""

import math

from .data import LANGS, T
from .looks import PHONE_H, PHONE_W
from .objects import num, walk

MARGIN = 8
# Which of the phone's two layouts the helpers below write: the key of its places ("phone"
# upright, "phoneWide" sideways) and its canvas width; set by sideways().
KEY = ["phone", PHONE_W]
CONTROL = 44   # the least side of anything a thumb taps
TEXT = 14      # the least text size
GAP = 6


def set_phone(o, pl):
    """Stores a phone place after the object's other places, where a reader looks for it."""
    key = KEY[0]
    items = [(k, v) for k, v in o.items() if k != key]
    at = max(i for i, (k, _) in enumerate(items)
             if k in ("name", "shown", "pos", "size", "portrait", "phone")) + 1
    items.insert(at, (key, pl))
    o.clear()
    o.update(items)


def phone_place(o, pos, size=None, text_size=None, anchor=0.0, grow=0.0, radius=None,
                scale=None):
    """Puts one object (not its children) at `pos` on the phone's canvas."""
    pl = {"pos": [num(pos[0]), num(pos[1])]}
    if scale is not None and scale != 1:
        pl["scale"] = round(scale, 4)
    if size is not None:
        pl["size"] = [num(size[0]), num(size[1])]
    if text_size is not None:
        pl["textSize"] = num(text_size)
    if radius is not None:
        pl["radius"] = num(radius)
    if anchor:
        pl["anchor"] = round(anchor, 4)
    if grow:
        pl["grow"] = round(grow, 4)
    set_phone(o, pl)
    return o


def phone_block(o, src, dst, scale, anchor=0.0):
    """Moves an object and everything inside it as one piece, scaled around `src` -> `dst`."""
    for node in walk(o):
        if "pos" not in node:
            continue
        x, y = node["pos"][:2]
        phone_place(node, (dst[0] + (x - src[0]) * scale, dst[1] + (y - src[1]) * scale),
                    anchor=anchor, scale=scale)
    return o


# ---------------------------------------------------------------------------------------------
# Texts and how much room they take

def _longest_texts():
    longest = {}
    for entry in T.values():
        if "en" not in entry:
            continue
        texts = [entry.get(lang, entry["en"]) for lang in LANGS]
        best = max(texts, key=len)
        if len(best) > len(longest.get(entry["en"], "")):
            longest[entry["en"]] = best
    return longest


LONGEST = _longest_texts()


def longest_text(t):
    """The longest of a scene text's translations (the text itself when it has none)."""
    return LONGEST.get(t, t)


def text_lines(t, size, width, bold=False):
    """About how many lines a text takes at `size` in `width` units, wrapped at words."""
    per_char = size * (0.6 if bold else 0.56)
    lines = 0
    for para in (t or " ").split("\n"):
        line_w, n = 0.0, 1
        for word in para.split(" "):
            w = len(word) * per_char
            if line_w and line_w + per_char + w > width:
                n += 1
                line_w = w
            else:
                line_w += (per_char if line_w else 0) + w
            while line_w > width:  # a word wider than the line breaks inside
                n += 1
                line_w -= width
        lines += n
    return lines


def text_height(t, size, width, bold=False):
    return text_lines(t, size, width, bold) * size * 1.3


def inset_of(o):
    """What the renderer keeps free each side of a label in its object's box."""
    lk = o.get("look", {})
    if lk.get("role") == "card":
        return 24, 18
    if not lk.get("shape"):
        return 0, 0
    return max(8, lk.get("radius", 0) * 0.3), 4


def phone_text_size(o, least=TEXT):
    label = o.get("label")
    if not label:
        return None
    return max(least, round(label["size"] * 0.62))


def is_control(o):
    return "button" in o or "input" in o or o.get("touchable")


# ---------------------------------------------------------------------------------------------
# The modal panels, arranged by rule

def rows_of(children):
    """The children in rows: those whose landscape boxes overlap vertically share a row. Of
    children in the very same place (texts of which one shows at a time) only the first is in
    a row; the others take its place in the end (see same_place)."""
    placed = []
    for c in children:
        if "pos" not in c:
            continue
        twin = next((p for p in placed if p["pos"] == c["pos"] and p.get("size") == c.get("size")),
                    None)
        if twin is not None:
            twin.setdefault("_twins", []).append(c)
        else:
            placed.append(c)
    placed.sort(key=lambda c: c["pos"][1])
    rows = []
    for c in placed:
        top = c["pos"][1] - c.get("size", [0, 0])[1] / 2
        if rows and top < rows[-1]["bottom"] - 4 and not rows[-1].get("solo"):
            rows[-1]["items"].append(c)
            rows[-1]["bottom"] = max(rows[-1]["bottom"], c["pos"][1] + c.get("size", [0, 0])[1] / 2)
        else:
            rows.append({"items": [c], "bottom": c["pos"][1] + c.get("size", [0, 0])[1] / 2})
    for r in rows:
        r["items"].sort(key=lambda c: c["pos"][0])
    return rows


def fixed_width(c):
    """The width an item keeps in a row, or None when it shares what is left."""
    w, h = c.get("size", [0, 0])
    label = c.get("label")
    shape = c.get("look", {}).get("shape")
    if shape == "circle" or "image" in c and not label:
        side = max(w, h) * 0.62
        return max(CONTROL, side) if is_control(c) else side
    if label and 0 < len(longest_text(label["text"])) <= 3 and not c.get("children"):
        return max(CONTROL if is_control(c) else 0, min(w, h) * 0.8, label["size"] * 1.4)
    return None


def item_height(c, width):
    """How tall an item must be at `width` on the phone."""
    w, h = c.get("size", [0, 0])
    least = CONTROL if is_control(c) else 0
    label = c.get("label")
    if c.get("children"):
        return None  # a group: as tall as what it holds
    if c.get("look", {}).get("shape") == "circle" or ("image" in c and not label):
        return max(least, fixed_width(c))
    if not label:
        return max(least, h * 0.5)
    size = phone_text_size(c)
    ix, iy = inset_of(c)
    if not label["text"]:
        # Written by a script (the points of a win): as many lines as the landscape box holds.
        return max(least, h / label["size"] * size + 2 * iy)
    need = text_height(longest_text(label["text"]), size, width - 2 * ix, label.get("bold"))
    return max(least, need + 2 * iy + 4)


def reflow(children, x0, width, y0):
    """Sets `children` (and what they hold) in rows from `y0` down, across `width` from `x0`.
    Gives the height used."""
    y = y0
    rows = []
    for row in rows_of(children):
        # A row of more fixed pieces than the width holds goes on over several.
        chunk, used = [], 0
        for c in row["items"]:
            w = fixed_width(c) or CONTROL
            if chunk and used + GAP + w > width:
                rows.append(chunk)
                chunk, used = [], 0
            chunk.append(c)
            used += (GAP if used else 0) + w
        rows.append(chunk)
    for items in rows:
        fixed = [fixed_width(c) for c in items]
        free = width - sum(f for f in fixed if f) - GAP * (len(items) - 1)
        shares = [c.get("size", [1, 1])[0] for c, f in zip(items, fixed) if not f]
        total = sum(shares) or 1
        widths = []
        for c, f in zip(items, fixed):
            widths.append(f if f else max(CONTROL, free * c.get("size", [1, 1])[0] / total))
        heights = []
        for c, w in zip(items, widths):
            h = item_height(c, w)
            if h is None:  # a group: its contents in rows inside it
                h = reflow_group(c, w)
            heights.append(h)
        row_h = max(heights)
        x = x0 + (width - sum(widths) - GAP * (len(items) - 1)) / 2
        for c, w, h in zip(items, widths, heights):
            if c.get("children") and item_height(c, w) is None:
                shift_group(c, x, y + (row_h - h) / 2)
            else:
                lk = c.get("look", {})
                side = min(w, h) if lk.get("shape") == "circle" else None
                size = (side, side) if side else (w, h)
                radius = min(lk["radius"] * 0.6, size[1] / 2) if "radius" in lk else None
                phone_place(c, (x + w / 2, y + row_h / 2), size, phone_text_size(c), anchor=0.5,
                            radius=radius)
            for twin in c.pop("_twins", []):
                set_phone(twin, dict(c[KEY[0]], pos=list(c[KEY[0]]["pos"])))
            x += w + GAP
        y += row_h + GAP
    return y - GAP - y0


def reflow_group(group, width):
    """A group (a chest, a chip with its count): its contents in rows inside its box, which
    is placed later by shift_group; gives its height."""
    pad = 6
    h = reflow(group["children"], pad, width - 2 * pad, pad) + 2 * pad
    group["_phone_box"] = (width, h)
    return h


def shift_group(group, x, y):
    w, h = group.pop("_phone_box")
    lk = group.get("look", {})
    radius = min(lk["radius"] * 0.6, h / 2) if "radius" in lk else None
    phone_place(group, (x + w / 2, y + h / 2), (w, h), phone_text_size(group), anchor=0.5,
                radius=radius)
    for node in walk(group):
        if node is group or KEY[0] not in node:
            continue
        pl = node[KEY[0]]
        pl["pos"] = [num(pl["pos"][0] + x), num(pl["pos"][1] + y)]


def phone_overlay(o, width=None, height=PHONE_H):
    """A modal panel: its backdrop covers the whole canvas, whatever its height; the panel is
    as wide as the screen (at most 600), its contents in rows, and it stays in the middle."""
    canvas_w = KEY[1]
    width = width or min(600, canvas_w - 2 * MARGIN)
    phone_place(o, (canvas_w / 2, height / 2), (canvas_w, height), anchor=0.5, grow=1)
    for panel in o["children"]:
        pad = 10
        children = panel.get("children", [])
        inner = reflow(children, (canvas_w - width) / 2 + pad, width - 2 * pad, 0)
        if inner + 2 * pad > height - 2 * MARGIN and canvas_w >= 700:
            # Too tall for a phone held sideways: its rows in two columns side by side.
            width = canvas_w - 2 * MARGIN
            rows = rows_of(children)
            half = (len(rows) + 1) // 2
            column_w = (width - 3 * pad) / 2

            def with_twins(rs):
                return [t for r in rs for c in r["items"] for t in [c] + c.pop("_twins", [])]
            firsts, seconds = with_twins(rows[:half]), with_twins(rows[half:])
            left = (canvas_w - width) / 2 + pad
            inner = max(reflow(firsts, left, column_w, 0),
                        reflow(seconds, left + column_w + pad, column_w, 0))
        h = inner + 2 * pad
        top = (height - h) / 2
        assert h <= height - 2 * MARGIN, "%s is too tall for the phone (%d)" % (panel["name"], h)
        for node in walk(panel):
            if node is panel or KEY[0] not in node:
                continue
            node[KEY[0]]["pos"][1] = num(node[KEY[0]]["pos"][1] + top + pad)
        lk = panel.get("look", {})
        phone_place(panel, (canvas_w / 2, height / 2), (width, h), anchor=0.5,
                    radius=min(lk.get("radius", 0), 20))


def phone_overlays_inside(o, height=PHONE_H):
    """The modal panels inside an object that has no place of its own."""
    for c in o.get("children", []):
        if c.get("look", {}).get("role") == "overlay":
            phone_overlay(c, height=height)
        else:
            phone_overlays_inside(c, height)


def phone_tap_hint(o, height=PHONE_H):
    """The hint of a refused tap: its script puts it above the control it explains."""
    phone_place(o, (KEY[1] / 2, height / 2), (min(600, KEY[1] - 2 * MARGIN), 52), TEXT + 1)


def check_phone(objects, height=PHONE_H, pictures=()):
    """Every placed object has its phone place, inside the phone's canvas; every control and
    text is large enough (but the marks drawn on the board's own pieces, `pictures`)."""
    for o in objects:
        for node in walk(o):
            if "pos" not in node:
                continue
            assert KEY[0] in node, "%s has no %s place" % (node["name"], KEY[0])
            pl = node[KEY[0]]
            x, y = pl["pos"]
            scale = pl.get("scale", 1)
            w, h = pl.get("size", [v * scale for v in node.get("size", [0, 0])])
            assert (x - w / 2 >= -0.5 and y - h / 2 >= -0.5 and x + w / 2 <= KEY[1] + 0.5
                    and y + h / 2 <= height + 0.5), \
                "%s lies outside the phone's canvas" % node["name"]
            if is_control(node):
                assert min(w, h) >= CONTROL - 0.05, "%s is too small to tap on a phone (%s x %s)" % (
                    node["name"], w, h)
            if node.get("label") and node["name"] not in pictures:
                size = pl.get("textSize", node["label"]["size"] * scale)
                assert size >= TEXT - 0.05, "%s's text is too small on a phone" % node["name"]


def fit_text_size(t, width, desired, bold=True, least=TEXT):
    """The largest size up to `desired` at which the longest translation of `t` keeps to one
    line of `width`; `least` when none does (it then wraps)."""
    t = longest_text(t)
    size = desired
    while size > least and len(t) * size * (0.6 if bold else 0.56) > width:
        size -= 1
    return max(least, size)


def phone_control(o, pos, size, desired=None, anchor=0.0):
    """A button or field with its text sized to fit its box on one line where it can."""
    label = o.get("label")
    ts = None
    if label:
        ix, _ = inset_of(o)
        ts = fit_text_size(label["text"], size[0] - 2 * ix, desired or phone_text_size(o),
                           label.get("bold", False))
    lk = o.get("look", {})
    radius = min(lk["radius"], size[1] / 2) if "radius" in lk else None
    return phone_place(o, pos, size, ts, anchor=anchor, radius=radius)


class sideways:
    """Within it, the helpers write the places of the phone held sideways, on a canvas
    `width` wide before it grows."""

    def __init__(self, width):
        self.width = width

    def __enter__(self):
        KEY[:] = ["phoneWide", self.width]

    def __exit__(self, *exc):
        KEY[:] = ["phone", PHONE_W]
