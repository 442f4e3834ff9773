"""The menu's choice of how far the cards go: its button, the panel of the four levels, the
question before every card as printed and the first start's notice on the intro screen
(src/menu/level_choice.h).
The static texts follow the language through the menu's label set; the button, which names the
chosen level, is written by its script from the tables given here."""

from .data import LANGS, T
from .looks import GOLD, INK, PINK, SOFT, VIOLET, WHITE, WIDTH
from .objects import button, caption, close_button, look, obj, overlay, script, text

S = "LevelChoice"
LEVELS = [("Family", "family"), ("Party", "party"), ("Spicy", "spicy"), ("Printed", "printed")]


def level_button(pos, size):
    """The menu's button: "Cards: Spicy" in the screen's language; it opens the panel."""
    return button("LevelButton", pos, size, T["level_button"]["en"].format(
        level=T["level_spicy"]["en"]), [S + ".open"], fill="#ffffff22", font=22)


def level_manager():
    per_language = {key: [T["level_" + key][lang] for lang in LANGS] for _, key in LEVELS}
    return obj("LevelManager", scripts=[script(
        S, button="LevelButton", buttonTexts=[T["level_button"][lang] for lang in LANGS],
        panel="LevelPanel", confirm="LevelConfirm", notice="LevelNotice",
        marks=["Level%s-tick" % name for name, _ in LEVELS], **per_language)])


def level_panel():
    cx, rows = WIDTH / 2, []
    for i, (name, key) in enumerate(LEVELS):
        y = 186 + i * 112
        op = S + (".printed" if key == "printed" else "." + key)
        fill = "#ffffff18" if key == "printed" else VIOLET
        rows += [
            button("Level" + name, (cx - 30, y), (540, 58), T["level_" + key]["en"], [op],
                   fill=fill, font=26),
            caption("Level%s-line" % name, (cx - 30, y + 44), (620, 28),
                    T["level_%s_line" % key]["en"], size=17, color=SOFT),
            obj("Level%s-tick" % name, (cx + 282, y), (48, 48),
                look=look("circle", fill=GOLD, stroke=WHITE), label=text("✓", 28, INK, True)),
        ]
    return overlay("LevelPanel", (760, 600), [
        caption("LevelPanel-title", (cx, 110), (600, 50), T["level_title"]["en"], size=32,
                bold=True, color=GOLD),
        *rows,
        close_button("LevelPanel-close", (cx + 348, 92), S + ".close"),
    ])


def level_confirm():
    cx = WIDTH / 2
    return overlay("LevelConfirm", (640, 400), [
        caption("LevelConfirm-title", (cx, 210), (560, 44), "⚠", size=36, color=GOLD),
        caption("LevelConfirm-text", (cx, 330), (580, 170), T["level_printed_ask"]["en"],
                size=20),
        button("LevelConfirm-yes", (cx - 150, 480), (280, 60), T["level_printed_yes"]["en"],
               [S + ".confirmPrinted"], fill=PINK, font=21),
        button("LevelConfirm-no", (cx + 150, 480), (240, 60), T["level_printed_no"]["en"],
               [S + ".cancelPrinted"], fill=VIOLET, font=21),
        close_button("LevelConfirm-close", (cx + 294, 186), S + ".cancelPrinted"),
    ])


def level_notice(centre_y):
    """The first start's word on the levels, on the intro screen: read there before anything
    else, and gone once the intro is closed."""
    cx = WIDTH / 2
    return obj("LevelNotice", (cx, centre_y), (920, 124),
               look=look("round", "panel", "#120c24e8", GOLD, 18), children=[
        caption("LevelNotice-text", (cx - 140, centre_y), (600, 112), T["level_notice"]["en"],
                size=18),
        button("LevelNotice-family", (cx + 310, centre_y), (250, 56),
               T["level_notice_family"]["en"], [S + ".noticeFamily"], fill=VIOLET, font=20),
    ])
