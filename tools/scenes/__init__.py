"""The scene generator of Dice & Dare, one module per scene and the helpers they share.

  looks        canvas sizes, colours, fixed glyphs
  data         data/game_tables.json and data/texts/<code>.json, read and checked
  objects      scene objects, the common controls and panels, writing a scene
  language     label tables, the language button and grid
  portrait     placing objects on the portrait canvas
  path         the squares, road and tokens all boards share
  board_parts  the pieces of the boards (top bar, card, win panel, side panels, ...)
  menu, board2, board4, basic   the scenes
  header       src/generated/game_tables.h, the tables for the C++ side

tools/make_scenes.py is the entry point.
"""


class DataError(Exception):
    """The data files are inconsistent; the message says where."""
