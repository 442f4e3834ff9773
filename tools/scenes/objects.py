"""Building scene objects: the object and its components, the common controls and panels,
and writing a scene."""

import json
import re

from .looks import (BACKGROUND, DIM, GOLD, HEIGHT, PANEL, PANEL_EDGE, PHONE_H, PHONE_W, PORTRAIT_H,
                    PORTRAIT_W,
                    SOUND_OFF, SOUND_ON, VIOLET, WHITE, WIDTH)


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


def fix_ops(o, prefix):
    """Fills in the board script's class name where a shared piece left "%s"."""
    if "button" in o:
        o["button"]["onClick"] = [op.replace("%s", prefix) for op in o["button"]["onClick"]]
    for c in o.get("children", []):
        fix_ops(c, prefix)
    return o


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


# The texts a screen reader says when they change on screen: whose turn it is, the card (after
# its kind), the points (after the name of the player they belong to) and the win.
ANNOUNCED = re.compile(r"Player\dMoveText|P\dPoints|cezaP|winpanel-title\d|winpanel-points")


# What a screen reader calls the controls that show a sign rather than words (the program's
# texts spoken_close, ... in the chosen language).
SPOKEN = [(re.compile(r".*-close"), "close"), (re.compile(r".*-info|CustomInfoButton"), "info"),
          (re.compile(r"CreditsButton"), "about"), (re.compile(r"Dice"), "dice"),
          (re.compile(r"(Intro)?LanguageButton"), "language"),
          (re.compile(r"(Intro)?LanguageGridButton"), "languages"),
          (re.compile(r"SoundButton|MuteButton"), "sound"), (re.compile(r"choose\d+"), "choose")]


def shows_a_sign(node):
    """A control whose label has no letters of any script ("×", "?", "🔊"), or none at all; "A文"
    writes a sign with letters."""
    t = node.get("label", {}).get("text", "")
    return not any(ch.isalpha() for ch in t) or t == "A文"


def announce(o):
    for node in walk(o):
        if ("button" in node or node.get("touchable")) and shows_a_sign(node):
            for pattern, word in SPOKEN:
                if pattern.fullmatch(node["name"]):
                    node["spoken"] = word
                    break
        if ANNOUNCED.fullmatch(node["name"]):
            node["announce"] = True
            points = re.fullmatch(r"P(\d)Points", node["name"])
            if points:
                node["announceWith"] = "P%sName" % points.group(1)
            if node["name"] == "cezaP":
                node["announceWith"] = "CardHeader"  # the card's kind and who drew it


def scene(name, objects, phone_size=(PHONE_W, PHONE_H), phone_wide_size=None):
    unique_names(objects)
    for o in objects:
        roll_on_space(o)
        announce(o)
    data = {"name": name, "size": [WIDTH, HEIGHT]}
    if any("portrait" in node for o in objects for node in walk(o)):
        data["portraitSize"] = [PORTRAIT_W, PORTRAIT_H]
    if any("phone" in node for o in objects for node in walk(o)):
        data["phoneSize"] = list(phone_size)
    if phone_wide_size and any("phoneWide" in node for o in objects for node in walk(o)):
        data["phoneWideSize"] = list(phone_wide_size)
    data.update({"background": BACKGROUND, "objects": objects})
    return data


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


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
