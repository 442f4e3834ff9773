#!/usr/bin/env python3
"""Write src/generated/text_characters.h: the Han, kana and other East Asian characters of the
game's own texts (the text files of the languages, the scenes made from them and the string
literals of the program), the same set the page's cut of the CJK face holds. The desktop cuts
its CJK face down to these, so that every text of the game draws from a face of a few hundred
glyphs instead of one of sixty thousand; typed text beyond them takes the whole face.

    python3 tools/make_text_characters.py [--out FILE]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import web_site  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_EAST_ASIAN = 0x2E80  # CJK radicals on: what the faces before the CJK one lack


def runs(chars):
    out = []
    for c in sorted(chars):
        if out and out[-1][1] == c - 1:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "src/generated/text_characters.h"))
    out = parser.parse_args().out
    chars = {ord(c) for c in web_site.game_text() if ord(c) >= FIRST_EAST_ASIAN}
    # What the text drawing puts in the run of the character before it, whatever face that run
    # has: a cut lacking them would draw a space between two Han characters as a missing glyph.
    for first, last in web_site.IN_ANY_RUN:
        chars |= set(range(first, last + 1))
    lines = [
        "#pragma once",
        "// Written by tools/make_text_characters.py from the game's texts: run it again rather",
        "// than editing this file. The East Asian characters the game's own texts use, and those",
        "// that join the run of the character before them, as ranges [first, last].",
        "",
        "#include <array>",
        "#include <utility>",
        "",
        "// clang-format off",
        "namespace dicedare::tables {",
        "",
    ]
    ranges = runs(chars)
    lines.append(f"inline constexpr std::array<std::pair<char32_t, char32_t>, {len(ranges)}> "
                 "text_characters = {{")
    row = []
    for first, last in ranges:
        row.append(f"{{0x{first:x}, 0x{last:x}}},")
        if len(row) == 6:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines += ["}};", "", "}  // namespace dicedare::tables", "// clang-format on", ""]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print(f"{out}: {len(chars)} characters in {len(ranges)} ranges")


if __name__ == "__main__":
    main()
