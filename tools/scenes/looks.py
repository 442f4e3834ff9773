"""The canvas sizes, the colours and the fixed glyphs of every scene."""

WIDTH, HEIGHT = 1280, 720           # the landscape canvas, in logical units
PORTRAIT_W, PORTRAIT_H = 720, 1280  # the portrait canvas

TITLE = "Dice & Dare"

BACKGROUND = "#1b1430"
INK = "#2a1f4a"           # dark text on light cards
WHITE = "#ffffff"
SOFT = "#cfc3ff"          # secondary text on dark
GOLD = "#ffd76a"
PANEL = "#2a1f4a"
PANEL_EDGE = "#4b3a7a"
CARD = "#fff6e0"
DIM = "#0b0716b4"         # the backdrop behind a card or a panel
VIOLET = "#6c4cf0"
PINK = "#ff5c7a"
GREEN = "#2ecc71"
RED = "#ef5b5b"

TOKEN_COLOURS = ["#ff8a3d", "#3de0e0", "#a6e22e", "#ff6fd8"]

# The power-up cards.
SKIP_GLYPH, PASS_GLYPH = "⊘", "⇄"

# The two looks of the sound button, on and off.
SOUND_ON, SOUND_OFF = "🔊", "🔇"
PHONE_W, PHONE_H = 360, 640         # the phone's upright canvas, before it grows to the screen
