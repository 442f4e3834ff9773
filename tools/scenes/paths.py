"""Where the generator finds the game's data and writes its files."""

import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
TEXTS = os.path.join(DATA, "texts")
GAME_TABLES = os.path.join(DATA, "game_tables.json")
SCENES_OUT = os.path.join(ROOT, "assets", "scenes")
HEADER_OUT = os.path.join(ROOT, "src", "generated", "game_tables.h")
CARD_LEVELS = os.path.join(ROOT, "src", "cards", "card_levels.json")
LEVELS_HEADER_OUT = os.path.join(ROOT, "src", "generated", "card_levels.h")
