"""The game's data the scenes are made from: the tables shared with the C++ side
(data/game_tables.json) and the UI texts, one file per language (data/texts/<code>.json).

Both are read once, when this module is first imported, and checked: a language whose file
lacks a key another language has, or has one the others lack, stops the generator with a
message that names the language and the keys.
"""

import json
import os
import re

from . import DataError, paths
from .looks import PASS_GLYPH, SKIP_GLYPH


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise DataError("%s: %s" % (os.path.relpath(path, paths.ROOT), e)) from e


# ---------------------------------------------------------------------------------------------
# The tables

def check_tables(tables):
    rows = tables["languages"]
    codes = [row.get("code") for row in rows]
    fields = [row.get("field") for row in rows]
    suffixes = [row.get("suffix") for row in rows]
    if not all(codes) or not all(fields) or len(set(codes)) < len(codes) or \
            len(set(fields)) < len(fields) or not all(row.get("name") for row in rows) or \
            not all(isinstance(s, str) for s in suffixes) or len(set(suffixes)) < len(suffixes):
        raise DataError("game_tables.json: every language needs a code, an English name, a "
                        "label-table field and an operation suffix of its own (one of them "
                        "may be empty)")
    for key in tables["program_texts"]:
        if not re.fullmatch(r"[a-z][a-z0-9_]*", key):
            raise DataError("game_tables.json: program text %r is no lower-case name the C++ "
                            "side can take as a member" % key)
    looks = [row["kind"] for row in tables["square_looks"]]
    for kind in tables["squares"]["cards"]:
        if kind != "none" and kind not in looks:
            raise DataError("game_tables.json: square kind %r has no square look" % kind)
    for kind in tables["legend"]:
        if kind not in looks:
            raise DataError("game_tables.json: legend kind %r has no square look" % kind)
    if tables["squares"]["cards"][0] != "none":
        raise DataError("game_tables.json: square 0, the start, must give no card")
    for screen, entries in tables["label_sets"].items():
        for i, e in enumerate(entries):
            if ("key" in e) == ("text" in e):
                raise DataError("game_tables.json: label %d of %s needs exactly one of a text "
                                "key (rewritten in every language) or a text (kept as it is)"
                                % (i, screen))


TABLES = read_json(paths.GAME_TABLES)
check_tables(TABLES)

# ---------------------------------------------------------------------------------------------
# The languages and their texts

# Language codes in the order of the language index (1, 2, ...), and the script field that
# holds each language's label texts.
LANGS = [row["code"] for row in TABLES["languages"]]
TABLE_FIELD = {row["code"]: row["field"] for row in TABLES["languages"]}

PLACEHOLDER = re.compile(r"\{[^{}]*\}")


def check_texts(by_lang):
    """Every language has the same keys, none of them empty, with the same placeholders."""
    keys = set()
    for texts in by_lang.values():
        keys |= set(texts)
    problems = []
    for lang, texts in by_lang.items():
        missing = sorted(keys - set(texts))
        if missing:
            problems.append("%s.json lacks %s" % (lang, ", ".join(missing)))
        empty = sorted(k for k, v in texts.items() if not isinstance(v, str) or not v)
        if empty:
            problems.append("%s.json has no text for %s" % (lang, ", ".join(empty)))
    first = LANGS[0]
    for lang, texts in by_lang.items():
        for key, value in texts.items():
            if key in by_lang[first] and isinstance(value, str) and \
                    sorted(PLACEHOLDER.findall(value)) != \
                    sorted(PLACEHOLDER.findall(by_lang[first][key])):
                problems.append("%s.json: %s has other placeholders than in %s.json"
                                % (lang, key, first))
    if problems:
        raise DataError("texts: " + "; ".join(problems))


# How some languages write, checked on every text of their file: French sets a narrow no-break
# space before : ; ! ? (as its decks do); the Japanese screens are in romaji, as the seed's
# Japanese cards are, all but the language's own name in the language grid.
NARROW_SPACE_BEFORE = re.compile("(?<!\u202f)[:;!?]")
JAPANESE_SCRIPT = re.compile("[\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uff66-\uff9f]")


# One word per idea: the words a language's screens do not use for a dare or a life, because
# another word says it everywhere else (French gage, Italian penitenza, German Aufgabe, Russian
# задание, Greek δοκιμασία, Chinese 大冒險 and 命).
OTHER_WORDS = {
    "fr": ["Action", "action"],
    "it": ["Obbligo", "obbligo"],
    "de": ["Pflicht"],
    "ru": ["Действие", "действие", "действия"],
    "el": ["Θάρρος", "θάρρος"],
    "zh": ["懲罰", "挑戰", "生命"],
}


def check_writing(by_lang):
    problems = []
    for lang, words in OTHER_WORDS.items():
        for key, text in by_lang.get(lang, {}).items():
            found = [w for w in words if w in text]
            if found and not key.startswith("store_"):
                problems.append("%s.json: %s says %s, where the screens of that language say "
                                "it with one other word" % (lang, key, found[0]))
    for key, text in by_lang.get("fr", {}).items():
        # The package's listing is no screen of the game: its keywords are parted by ";".
        if key.startswith("store_"):
            continue
        if NARROW_SPACE_BEFORE.search(text):
            problems.append("fr.json: %s needs a narrow no-break space (U+202F) before : ; ! ?"
                            % key)
    for key, text in by_lang.get("ja", {}).items():
        if key != "language_name" and not key.startswith("store_") and \
                JAPANESE_SCRIPT.search(text):
            problems.append("ja.json: %s is in kana or kanji; the Japanese screens are in "
                            "romaji" % key)
    if problems:
        raise DataError("texts: " + "; ".join(problems))


def read_texts():
    found = sorted(f[:-len(".json")] for f in os.listdir(paths.TEXTS) if f.endswith(".json"))
    unlisted = sorted(set(found) - set(LANGS))
    if unlisted:
        raise DataError("texts: %s not in the languages of game_tables.json"
                        % ", ".join(c + ".json" for c in unlisted))
    by_lang = {}
    for lang in LANGS:
        path = os.path.join(paths.TEXTS, lang + ".json")
        if not os.path.exists(path):
            raise DataError("texts: language %s has no file %s"
                            % (lang, os.path.relpath(path, paths.ROOT)))
        by_lang[lang] = read_json(path)
    check_texts(by_lang)
    check_writing(by_lang)
    return by_lang


TEXTS = read_texts()

# Every translated text of the game's screens, by key and then by language. A text with a
# placeholder {n} is a template: the texts for each player are made from it.
T = {key: {lang: TEXTS[lang][key] for lang in LANGS} for key in TEXTS[LANGS[0]]}
# The texts the program itself shows (card headings, what the platform draws), which the
# generator copies into the C++ tables.
PROGRAM_TEXTS = TABLES["program_texts"]


def check_program_texts(keys, texts):
    missing = [key for key in keys if key not in texts]
    if missing:
        raise DataError("game_tables.json: the program texts %s are in no text file"
                        % ", ".join(missing))


check_program_texts(PROGRAM_TEXTS, T)
# Each language by its own name, in the order of the language index.
LANGUAGE_NAMES = [TEXTS[lang]["language_name"] for lang in LANGS]


def per_player(template_by_lang, n):
    return {lang: text.format(n=n) for lang, text in template_by_lang.items()}


T["skip_legend"] = {lang: SKIP_GLYPH + " " + t for lang, t in T["skip"].items()}
T["pass_legend"] = {lang: PASS_GLYPH + " " + t for lang, t in T["pass"].items()}
for n in (1, 2, 3, 4):
    T["roll%d" % n] = per_player(T["roll"], n)       # two-player board: whose roll it is
    T["turn%d" % n] = per_player(T["your_turn"], n)  # four-player board: a team moves on one roll
    T["wins%d" % n] = per_player(T["wins"], n)

# ---------------------------------------------------------------------------------------------
# The board squares

SQUARES = TABLES["squares"]["count"]
# The card kind each square gives, by the kind's mark name ("none" for no card); squares past
# the end of the list give none.
LANDING = TABLES["squares"]["cards"]
# The renderer paints each square in the colour and with the sign of its kind; these are the
# same signs for the cards that stand for the kinds elsewhere (fill, sign, ink on the fill).
SQUARE_LOOK = {row["kind"]: (row["fill"], row["sign"], row["ink"])
               for row in TABLES["square_looks"]}
# The kinds the square legend names, in its order.
LEGEND_KINDS = TABLES["legend"]


def label_set(screen):
    """The labels of a screen's language table, one per index of its `dildegiskenleri`:
    (object name, text key or None, scene text or None). The screen's script rewrites the
    indexes with a text key in the current language; the others keep their scene text."""
    return [(e["object"], e.get("key"), e.get("text")) for e in TABLES["label_sets"][screen]]
