"""The language controls of a screen: its label tables, the language button and the grid of
all languages."""

from .data import LANGS, LANGUAGE_NAMES, TABLE_FIELD, DataError, T, label_set
from .looks import GOLD, INK, WHITE, WIDTH
from .objects import button, caption, close_button, look, obj, overlay, script, text

LANGUAGE_ICONS = ["icons/lang/%d.png" % i for i in range(len(LANGS) + 1)]  # 0: no language
DEFAULT_LANGUAGE = 1  # English until a language has been chosen and stored


def with_scene_texts(entries):
    return [(name, key, T[key]["en"] if key else scene_text) for name, key, scene_text in entries]


def label_tables(screen, objects):
    """The label tables of `screen` (a label set of data/game_tables.json): its labels in
    `dildegiskenleri` and one text table per language. The screen's script rewrites the labels
    with a text key from the table of the current language; every other label keeps its scene
    text, which therefore needs no translation and is written unchanged into every table."""
    entries = label_set(screen)
    for name, key, _ in entries:
        if key is not None and key not in T:
            raise DataError("label set %s: %s has the text key %r, which no text file has"
                            % (screen, name, key))
    entries = with_scene_texts(entries)
    names, tables = [], {lang: [] for lang in LANGS}
    for name, key, scene_text in entries:
        names.append(name)
        for lang in LANGS:
            tables[lang].append(T[key][lang] if key is not None else scene_text)
    # Every label named here must exist with that scene text.
    found = {}

    def walk(o):
        if "label" in o:
            found[o["name"]] = o["label"]["text"]
        for c in o.get("children", []):
            walk(c)

    for o in objects:
        walk(o)
    for name, key, scene_text in entries:
        assert found.get(name) == scene_text, "label %s: %r in the scene" % (name, found.get(name))
    assert len(set(names)) == len(names)
    fields = {"dildegiskenleri": names}
    for lang in LANGS:
        fields[TABLE_FIELD[lang]] = tables[lang]
    return fields


def language_fields(screen, objects, button_name):
    fields = {"dildegeri": DEFAULT_LANGUAGE, "sp": LANGUAGE_ICONS, "dilbt": button_name}
    fields.update(label_tables(screen, objects))
    return fields


def language_button_ops(language_script):
    """A language button: a tap steps to the next language, a long press opens the grid."""
    return {"onClick": [language_script + ".dildegistir"], "onHold": ["LanguageGrid.open"]}


def language_grid_button(name, pos):
    """Opens the grid of all languages, beside a language button that steps through them."""
    return button(name, pos, (44, 40), "A文", ["LanguageGrid.open"], fill="#ffffff22",
                  font=15, radius=10)


def language_grid():
    """Every language in a grid, each with its icon and its own name; the current one is
    ticked. Choosing one stores what the language button would store on reaching it."""
    cols, w, h = 4, 184, 92
    x0, y0 = WIDTH / 2 - (cols - 1) * (w + 16) / 2, 262
    entries, marks = [], []
    for i, lang_name in enumerate(LANGUAGE_NAMES):
        n = i + 1
        x, y = x0 + (i % cols) * (w + 16), y0 + (i // cols) * (h + 16)
        marks.append("LanguageTick%d" % n)
        entries.append(button("LanguageChoice%d" % n, (x, y), (w, h), None,
                              ["LanguageGrid.choose%d" % n], fill="#ffffff14",
                              stroke="#ffffff40", radius=16, children=[
            obj("LanguageIcon%d" % n, (x, y - 16), (64, 40), image=LANGUAGE_ICONS[n]),
            caption("LanguageName%d" % n, (x, y + 26), (w - 12, 32), lang_name, size=20,
                    bold=True),
            obj("LanguageTick%d" % n, (x + w / 2 - 16, y - h / 2 + 16), (28, 28),
                look=look("circle", fill=GOLD, stroke=WHITE), label=text("✓", 16, INK, True)),
        ]))
    grid = overlay("languagegrid", (860, 430), [
        caption("languagegrid-title", (WIDTH / 2, 186), (600, 50), "A · 文 · Я · Ω", size=32,
                bold=True, color=GOLD),
        *entries,
        close_button("languagegrid-close", (WIDTH / 2 + 398, 172), "LanguageGrid.close"),
    ])
    grid["shown"] = False
    return obj("LanguageGridManager", children=[grid], scripts=[script(
        "LanguageGrid", panel="languagegrid", marks=marks)])
