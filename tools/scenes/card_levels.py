"""How far each card goes: src/cards/card_levels.json, kept beside the decks, checked and
written for the C++ side as src/generated/card_levels.h.

Every row of every deck has a level, family (fine for children), party (adults among friends,
nothing sexual) or spicy (adult content), and is marked risky when it can injure or harm
someone. The game matches the rows to its decks by deck name and text; a test there fails on a
deck row without a level and on a level row that no deck has.
"""

import os

from . import DataError, paths
from .data import read_json
from .header import cxx_string, header_opening


def check_levels(levels):
    names = levels.get("levels")
    if names != ["family", "party", "spicy"]:
        raise DataError("card_levels.json: levels must be family, party, spicy, in that order")
    seen = set()
    for d in levels.get("decks", []):
        deck = d.get("deck")
        if not deck or deck in seen:
            raise DataError("card_levels.json: every deck needs a name of its own (%r)" % deck)
        seen.add(deck)
        texts = set()
        for i, row in enumerate(d.get("rows", [])):
            where = "card_levels.json: %s row %d" % (deck, i)
            if set(row) - {"text", "level", "risky"}:
                raise DataError("%s: unknown field %s" % (where, ", ".join(sorted(set(row) -
                                {"text", "level", "risky"}))))
            if not isinstance(row.get("text"), str) or not row["text"]:
                raise DataError("%s has no text" % where)
            if row["text"] in texts:
                raise DataError("%s repeats the text %r" % (where, row["text"]))
            texts.add(row["text"])
            if row.get("level") not in names:
                raise DataError("%s: level %r is none of %s" % (where, row.get("level"),
                                                               ", ".join(names)))
            if not isinstance(row.get("risky", False), bool):
                raise DataError("%s: risky must be true or false" % where)


def read_levels(path=None):
    levels = read_json(path or paths.CARD_LEVELS)
    check_levels(levels)
    return levels


def card_levels_header(levels=None):
    levels = levels or read_levels()
    index = {name: i for i, name in enumerate(levels["levels"])}
    rows = []
    for d in levels["decks"]:
        for row in d["rows"]:
            rows.append("    {%s, %s, %d, %s}," % (cxx_string(d["deck"]), cxx_string(row["text"]),
                                                  index[row["level"]],
                                                  "true" if row.get("risky") else "false"))
    source = os.path.relpath(paths.CARD_LEVELS, paths.ROOT)
    return "\n".join([
        *header_opening(["from %s: edit that file and run the" % source,
                         "script again rather than editing this one."],
                        ["array", "cstdint", "string_view"]),
        "// How far a card goes: its deck, its text, its level (0 family, 1 party, 2 spicy) and",
        "// whether it can injure or harm someone.",
        "struct CardRating {",
        "  std::string_view deck;",
        "  std::string_view text;",
        "  std::uint8_t level;",
        "  bool risky;",
        "};",
        "inline constexpr std::array<CardRating, %d> card_ratings = {{" % len(rows),
        *rows,
        "}};",
        "",
        "}  // namespace dicedare::tables",
        "// clang-format on",
        "",
    ])
