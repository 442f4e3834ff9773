#!/usr/bin/env python3
"""Write the scene files of Dice & Dare.

Every scene of the game is data: the object tree, the looks, the fields each script takes from
its scene and which control calls which operation (docs/scenes.md). This script is the one
place where that data is made; it writes

  assets/scenes/menu.json     scene 0, the main menu
  assets/scenes/board2.json   scene 1, the two-player board
  assets/scenes/board4.json   scene 2, the four-player board
  assets/scenes/basic.json    scene 3, the plain board with its Turkish decks

UTF-8 with one object to a line, the same bytes on every run, and the C++ side's copy of the tables the
scenes are made from, src/generated/game_tables.h, and the level of every card from
src/cards/card_levels.json, src/generated/card_levels.h. Edit the generator (tools/scenes/, one
module per scene) or its data and run it again rather than editing what it writes:

    python3 tools/make_scenes.py [--out DIR] [--header FILE]

The data: data/texts/<code>.json holds every UI text of one language, by key (a language
lacking a key another has stops the generator); data/game_tables.json the languages in the
order of the language index, the square table, the square looks, the legend and the label
sets, read by this generator and, through the header, by the game.

Two rules of the runtime shape the files:

* A script looks objects up by name when its scene starts, and a lookup sees only visible
  objects. Everything a script looks up is therefore shown in the file, together with all its
  parents; the script's scene start hides what must start hidden.
* Positions are absolute logical units (1280 x 720, origin top-left, y down) and `pos` is the
  centre of an object. Later objects in tree order are drawn on top and take taps first.

Label tables: each screen that follows the language lists its labels in `dildegiskenleri`
and gives one text table per language. The script of that screen rewrites a fixed set of
indexes every frame; the other indexes keep their scene text. The label sets of
data/game_tables.json say which text sits at which index (a text key for a rewritten index,
the scene text for one that needs no translation), and `label_tables` checks each against the
scene.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenes import DataError, paths  # noqa: E402


def build_all():
    """What the generator writes: the scenes as (file name, text), and the text of the header."""
    from scenes.basic import basic
    from scenes.card_levels import card_levels_header
    from scenes.board2 import board2
    from scenes.board4 import board4
    from scenes.header import game_tables_header
    from scenes.menu import menu
    from scenes.objects import to_json
    scenes = [("menu.json", menu), ("board2.json", board2), ("board4.json", board4),
              ("basic.json", basic)]
    return ([(name, to_json(build())) for name, build in scenes], game_tables_header(),
            card_levels_header())


def write(path, data):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(data)
    print("wrote", os.path.normpath(path))


def main(argv):
    parser = argparse.ArgumentParser(description="Write the scene files of Dice & Dare.")
    parser.add_argument("--out", default=paths.SCENES_OUT,
                        help="folder to write the scene files into (default: assets/scenes)")
    parser.add_argument("--header", default=paths.HEADER_OUT,
                        help="where to write the C++ tables (default: "
                             "src/generated/game_tables.h)")
    parser.add_argument("--levels-header", default=paths.LEVELS_HEADER_OUT,
                        help="where to write the cards' levels (default: "
                             "src/generated/card_levels.h)")
    args = parser.parse_args(argv)
    try:
        scenes, header, levels_header = build_all()
    except DataError as e:
        print("make_scenes: %s" % e, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for file_name, data in scenes:
        write(os.path.join(args.out, file_name), data)
    os.makedirs(os.path.dirname(os.path.abspath(args.header)), exist_ok=True)
    write(args.header, header)
    os.makedirs(os.path.dirname(os.path.abspath(args.levels_header)), exist_ok=True)
    write(args.levels_header, levels_header)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
