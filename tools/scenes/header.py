"""The C++ side's copy of data/game_tables.json: src/generated/game_tables.h, written with the
scenes so that the game and its scene files always read the same tables."""

from .data import LANGS, PROGRAM_TEXTS, TABLES, TEXTS


def cxx_string(s):
    """A C++ string literal of `s`; the source files are UTF-8, so only quotes and
    backslashes need escaping."""
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def wrapped(items, indent=4, width=100):
    """`items` joined by commas, wrapped at `width` columns."""
    lines, line = [], ""
    for i, item in enumerate(items):
        piece = item + ("," if i < len(items) - 1 else "")
        if line and indent + len(line) + 1 + len(piece) > width:
            lines.append(line)
            line = piece
        else:
            line = line + " " + piece if line else piece
    lines.append(line)
    return "\n".join(" " * indent + x for x in lines)


def array(type_name, name, items):
    head = "inline constexpr std::array<%s, %d> %s = {" % (type_name, len(items), name)
    one_line = head + ", ".join(items) + "};"
    if len(one_line) <= 100:
        return one_line
    return head + "\n" + wrapped(items) + "};"


def rgb(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def program_text_rows():
    """One initializer per language, a text to a line."""
    rows = []
    for lang in LANGS:
        rows.append("    {  // " + lang)
        rows += ["        %s," % cxx_string(TEXTS[lang][key]) for key in PROGRAM_TEXTS]
        rows.append("    },")
    return rows


def header_opening(written_from, includes):
    """The first lines of a generated header: whence it is written (the words after "Written by
    tools/make_scenes.py ", over lines), its includes, and the opening of its namespace."""
    first, *rest = written_from
    return ["#pragma once", "// Written by tools/make_scenes.py " + first,
            *("// " + line for line in rest), "",
            *("#include <%s>" % name for name in includes), "",
            "// clang-format off", "namespace dicedare::tables {", ""]


def game_tables_header():
    squares = [cxx_string(k) for k in TABLES["squares"]["cards"]]
    looks = []
    for row in TABLES["square_looks"]:
        r, g, b = rgb(row["fill"])
        flag = {"start": "SquareFlag::Start", "finish": "SquareFlag::Finish"}.get(
            row.get("flag"), "SquareFlag::None")
        looks.append("    {%s, {%d, %d, %d}, %s, %s}," % (cxx_string(row["kind"]), r, g, b,
                                                        cxx_string(row["sign"]), flag))
    out = [
        *header_opening(
            ["from data/game_tables.json, the tables the scene files",
             "are made from: edit that file and run the script again rather than editing this one."],
            ["array", "cstddef", "cstdint", "string_view"]),
        "// The languages in the order of the language index (1, 2, ...): the code of its text",
        "// file, its name in English, the script field holding its label texts and the suffix",
        "// of its card and custom-dare operations.",
        "struct LanguageRow {",
        "  std::string_view code, name, label_field, suffix;",
        "};",
        "inline constexpr std::array<LanguageRow, %d> language_rows = {{" % len(TABLES["languages"]),
        *["    {%s}," % ", ".join(cxx_string(row[k]) for k in ("code", "name", "field", "suffix"))
          for row in TABLES["languages"]],
        "}};",
        "",
        "// The texts the program shows itself, in every language, in the order of language_rows;",
        "// in those that name players the game fills in {n} (a player's number), {name}, {a}, {b}.",
        "struct ProgramTexts {",
        *["  std::string_view %s;" % key for key in PROGRAM_TEXTS],
        "};",
        "inline constexpr std::array<ProgramTexts, %d> program_texts = {{" % len(LANGS),
        *program_text_rows(),
        "}};",
        "",
        "// The card kind each square gives, by the kind's mark name (\"none\": no card), from the",
        "// start on; the squares after the last one listed give none.",
        array("std::string_view", "square_card_kinds", squares),
        "",
        "enum class SquareFlag { None, Start, Finish };",
        "// How a square of each kind is painted: its fill, the sign in its middle (none for a",
        "// flag) and the flag it carries.",
        "struct SquareLookRow {",
        "  std::string_view kind;",
        "  std::array<std::uint8_t, 3> fill;",
        "  std::string_view sign;",
        "  SquareFlag flag;",
        "};",
        "inline constexpr std::array<SquareLookRow, %d> square_looks = {{"
        % len(TABLES["square_looks"]),
        *looks,
        "}};",
        "",
        "// The kinds the legend of the squares names, in its order.",
        array("std::string_view", "legend_kinds", [cxx_string(k) for k in TABLES["legend"]]),
        "",
        "// The label tables of each screen that follows the language: how many labels it lists,",
        "// and the indexes its script rewrites in the current language (the others keep their",
        "// scene text).",
    ]
    for screen, entries in TABLES["label_sets"].items():
        rewritten = [str(i) for i, e in enumerate(entries) if "key" in e]
        out.append("inline constexpr std::size_t %s_label_count = %d;" % (screen, len(entries)))
        out.append(array("int", "%s_rewritten_labels" % screen, rewritten))
    out += ["", "}  // namespace dicedare::tables", "// clang-format on", ""]
    return "\n".join(out)
