"""The portrait layouts: the same objects arranged for a window taller than wide. Each scene
gives every placed object its place on the portrait canvas, by name; a piece placed as a block
(the board with its path and tokens, a player's panel, a modal panel) keeps its inner
arrangement, moved and scaled as one, so what lies where on it stays as in landscape. These
are the helpers the scenes share."""

from .looks import PORTRAIT_H, PORTRAIT_W
from .objects import num, walk

MARGIN = 8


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
