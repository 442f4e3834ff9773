"""Scene 0: the main menu."""

from .looks import (GOLD, GREEN, HEIGHT, INK, PANEL, PANEL_EDGE, PINK, PORTRAIT_H, PORTRAIT_W,
                    SOFT, SOUND_ON, TITLE, TOKEN_COLOURS, VIOLET, WHITE, WIDTH)
from .board_parts import confirm_overlay
from .data import LANGS, T
from .objects import (button, caption, close_button, look, obj, overlay, scene, script, sound_fx,
                      tap_hint, text)
from .language import (DEFAULT_LANGUAGE, language_button_ops, language_fields, language_grid,
                       language_grid_button, LANGUAGE_ICONS)
from .levels import level_button, level_confirm, level_manager, level_notice, level_panel
from .portrait import (by_name, centre_of, check_portrait, MARGIN, place, place_block,
                       portrait_overlay, portrait_overlays_inside, portrait_tap_hint)
from .phone import (check_phone, phone_control, phone_overlay, phone_overlays_inside,
                    phone_place, phone_tap_hint)
from .looks import PHONE_H, PHONE_W
from .phone_wide import wide_menu, WIDE_H, WIDE_W


def chip(name, pos, glyph, glyph_colour, count_name, op):
    """A counter on the top bar that opens its panel."""
    x, y = pos
    return obj(name, pos, (134, 50), look=look("round", "button", "#ffffff18", "#ffffff40", 25),
               button={"onClick": [op]}, children=[
        caption(name + "-glyph", (x - 36, y), (40, 40), glyph, size=26, color=glyph_colour),
        caption(count_name, (x + 16, y), (76, 40), "0", size=26, bold=True),
    ])


def choice_card(n, x, y, op, info_op):
    """One of the two board choices: a card that chooses it and its "?" for the details."""
    w, h = 360, 250
    dots = []
    for i in range(n):
        dots.append(obj("Choice%d-dot%d" % (n, i + 1), (x + (i - (n - 1) / 2) * 34, y + 96),
                        (24, 24), look=look("circle", "token", TOKEN_COLOURS[i], WHITE)))
    # The face is drawn on its own so the card reads as a panel; the card above it is the tap
    # area, holding the texts and the "?".
    face = obj("Choice%d-face" % n, (x, y), (w, h), look=look("round", "panel", PANEL, VIOLET, 30))
    return face, obj("Choice%d" % n, (x, y), (w, h), button={"onClick": [op]}, children=[
        caption("Choice%d-count" % n, (x, y - 66), (140, 100), str(n), size=84, bold=True,
                color=GOLD),
        caption("Choice%d-title" % n, (x, y + 14), (330, 40), T["mode%d" % n]["en"], size=30,
                bold=True),
        caption("Choice%d-line" % n, (x, y + 52), (330, 34), T["mode%d_line" % n]["en"],
                size=19, color=SOFT),
        *dots,
        button("Choice%d-info" % n, (x - w / 2 + 36, y - h / 2 + 36), (48, 48), "?",
               [info_op], fill="#ffffff22", font=24, shape="circle"),
    ])


def choice_marker(name, x, y):
    """The glow of a chosen board: rings around the card's edge that fade outwards, and a tick
    badge on its corner. It takes no taps, so the card beneath still does."""
    w, h, radius = 360, 250, 30
    rings = []
    for i, colour in enumerate([GOLD, GOLD, "#ffd76a99", "#ffd76a4d"]):
        d = 3 + 3 * i  # each ring is 3 wide, drawn inside its own edge
        rings.append(obj("%s-ring%d" % (name, i + 1), (x, y), (w + 2 * d, h + 2 * d),
                         look=look("round", "panel", "#00000000", colour, radius + d)))
    tick = obj(name + "-tick", (x + w / 2 - 10, y - h / 2 + 10), (54, 54),
               look=look("circle", fill=GOLD, stroke=WHITE), label=text("✓", 30, INK, True))
    return obj(name, (x, y), (w + 24, h + 24), children=rings + [tick])


def game_offer():
    """The offer to go on with a game in progress, over the menu once the intro is closed."""
    name = "GoOnPanel"
    return [overlay(name, (620, 300), [
        caption(name + "-text", (WIDTH / 2, 300), (540, 110), T["resume_ask"]["en"], size=28,
                bold=True, color=GOLD),
        button(name + "-go", (WIDTH / 2 - 140, 430), (240, 66), T["resume_go_on"]["en"],
               ["GameOffer.goOn"], fill=GREEN, font=26),
        button(name + "-new", (WIDTH / 2 + 140, 430), (240, 66), T["resume_new_game"]["en"],
               ["GameOffer.newGame"], fill="#ffffff22", font=24),
    ]), obj(name + "Manager", scripts=[script("GameOffer", panel=name)])]


def room_panel():
    """The room of phones: the code to scan, the join page's address and the short code, and
    the seats as phones take them; or why no room opened."""
    x = 820
    seats = [caption("RoomSeat%d" % k, (x, 400 + (k - 1) * 44), (420, 40), "", size=22,
                     bold=True, color=TOKEN_COLOURS[k - 1]) for k in (1, 2, 3, 4)]
    panel = overlay("RoomPanel", (900, 560), [
        caption("RoomPanel-title", (WIDTH / 2, 124), (600, 50), T["play_with_phones"]["en"],
                size=34, bold=True, color=GOLD),
        obj("RoomQr", (420, 376), (360, 360), look=look("rect", "qr", WHITE)),
        caption("RoomScan", (x, 206), (440, 96), T["room_scan"]["en"], size=19, color=SOFT),
        caption("RoomAddress", (x, 280), (440, 40), "", size=19, bold=True),
        caption("RoomCode", (x, 336), (440, 64), "", size=46, bold=True, color=GOLD),
        *seats,
        caption("RoomProblem", (WIDTH / 2, 370), (700, 120), "", size=24, color=PINK),
        close_button("RoomPanel-close", (WIDTH / 2 + 414, 116), "RoomPanel.close"),
    ])
    manager = obj("RoomManager", scripts=[script(
        "RoomPanel", panel="RoomPanel", opener="PhonesButton", qr="RoomQr",
        address="RoomAddress", code="RoomCode", seats=["RoomSeat%d" % k for k in (1, 2, 3, 4)],
        problem="RoomProblem", twoMark="ıkı", fourMark="dort",
        unreachable=[T["room_unreachable"][lang] for lang in LANGS])])
    return [panel, manager]


def menu():
    g = "game2"
    cy = 420
    objects = [
        obj("MenuManager", scripts=[script(g, **{
            "panmultı": "panmultı", "vıdeopanel": "vıdeopanel", "panelıkı": "panelıkı",
            "can": 5, "can_text": "LivesCount", "gp": 0, "gp_text": "BonusCount",
            "verilen": 300, "Timer": "Timer",
            "id": "menu-rewarded-lives", "id2": "menu-rewarded-bonus", "count": 1,
            "rewardButton": "RewardLifeButton", "rewardButton2": "RewardBonusButton",
            "idAndroid": "menu-interstitial"})]),
        # The bonus chest runs from scene start on, whether or not its panel is open.
        obj("ChestManager", scripts=[script("rewardedmanager", id="menu-rewarded-chest",
                                            count=1, can_text="ChestCount")]),
        # Top bar.
        obj("TopBar", (WIDTH / 2, 40), (WIDTH - 16, 64),
            look=look("round", "panel", "#241a42", PANEL_EDGE, 22)),
        obj("LanguageButton", (56, 40), (64, 40), look=look("round", "button", radius=8),
            image=LANGUAGE_ICONS[DEFAULT_LANGUAGE], button=language_button_ops("dıldegıs")),
        language_grid_button("LanguageGridButton", (114, 40)),
        button("MuteButton", (172, 40), (52, 48), SOUND_ON, [g + ".mute"], fill="#ffffff22",
               font=26, shape="circle"),
        button("HowToPlayButton", (322, 40), (220, 48), T["how_to_play"]["en"], [g + ".panne"],
               fill="#ffffff22", font=20),
        button("CreditsButton", (466, 40), (52, 48), "ℹ", [g + ".açvıdeo"], fill="#ffffff22",
               font=24, shape="circle"),
        # The players' names: the button lists them and opens the panel where they are typed.
        button("NamesButton", (668, 40), (328, 48), "✎ P1 · P2 · P3 · P4", ["NameEntry.open"],
               fill="#ffffff22", font=19),
        chip("LivesChip", (906, 40), "♥", PINK, "LivesCount", g + ".accan"),
        chip("BonusChip", (1052, 40), "★", GOLD, "BonusCount", g + ".acgp"),
        button("QuitButton", (1196, 40), (128, 48), T["quit"]["en"], ["ConfirmPanel.open"],
               fill="#ffffff22", font=20),
        # Title.
        obj("TitleIcon", (392, 150), (104, 104), image="icons/dicedare.png"),
        caption("Title", (686, 146), (520, 90), TITLE, size=64, bold=True, color=GOLD),
        caption("Subtitle", (WIDTH / 2, 226), (900, 40), T["subtitle"]["en"], size=24, color=SOFT),
        # The two boards to choose from, each with its marker over it.
        obj("BoardChoice", (WIDTH / 2, cy), (800, 290), children=[
            *choice_card(2, 430, cy, g + ".te1", g + ".sınglee"),
            *choice_card(4, 850, cy, g + ".te3", g + ".multııı"),
            choice_marker("ıkı", 430, cy),
            choice_marker("dort", 850, cy),
        ]),
        # Entering a board: the entry tests first, then the life is spent.
        button("PlayButton", (WIDTH / 2, 628), (320, 80), T["play"]["en"],
               [g + ".gec", g + ".gec3", g + ".asasa"], fill=PINK, font=36, radius=40),
        # How far the cards go.
        level_button((1030, 628), (300, 60)),
        # A room: each player joins from their own phone (hidden while rooms are off).
        button("PhonesButton", (250, 628), (300, 60), T["play_with_phones"]["en"],
               ["RoomPanel.open"], fill=VIOLET, font=22, radius=30),
        level_manager(),
        # Play looks disabled while it would refuse, and a tap on it says why.
        tap_hint(),
        obj("MenuHintManager", scripts=[script(
            "MenuHints", hint="TapHint", play="PlayButton",
            noBoard=[T["hint_no_board"][lang] for lang in LANGS],
            noLives=[T["hint_no_lives"][lang] for lang in LANGS])]),
    ]
    # Panels, each over a dim backdrop.
    objects.append(overlay("panelsıngle", (720, 360), [
        caption("panelsıngle-title", (WIDTH / 2, 226), (600, 50), "2", size=44, bold=True,
                color=GOLD),
        caption("panelsıngle-text", (WIDTH / 2, 370), (640, 220), T["mode2_info"]["en"], size=23),
        close_button("panelsıngle-close", (WIDTH / 2 + 328, 212), g + ".kapansınglee"),
    ]))
    objects.append(overlay("panmultı", (720, 360), [
        caption("panmultı-title", (WIDTH / 2, 226), (600, 50), "4", size=44, bold=True,
                color=GOLD),
        caption("panmultı-text", (WIDTH / 2, 370), (640, 220), T["mode4_info"]["en"], size=23),
        close_button("panmultı-close", (WIDTH / 2 + 328, 212), g + ".kapapanmultı"),
    ]))
    objects.append(overlay("pannear", (780, 420), [
        caption("pannear-title", (WIDTH / 2, 200), (600, 56), TITLE, size=38, bold=True,
                color=GOLD),
        caption("pannear-text", (WIDTH / 2, 380), (700, 270), T["about"]["en"], size=23),
        close_button("pannear-close", (WIDTH / 2 + 358, 182), g + ".pannekapat"),
    ]))
    objects.append(overlay("canpn", (640, 440), [
        caption("canpn-heart", (WIDTH / 2, 196), (100, 70), "♥", size=56, color=PINK),
        caption("canpn-text", (WIDTH / 2, 290), (560, 110), T["lives_info"]["en"], size=22),
        caption("canpn-next", (WIDTH / 2 - 60, 384), (380, 40), T["next_life"]["en"], size=22,
                color=SOFT),
        obj("TimerChip", (WIDTH / 2 + 190, 384), (120, 48),
            look=look("round", "panel", "#ffffff18", GOLD, 24),
            children=[caption("Timer", (WIDTH / 2 + 190, 384), (110, 44), "300", size=28,
                              bold=True, color=GOLD)]),
        button("RewardLifeButton", (WIDTH / 2, 486), (420, 64), T["ad_life"]["en"],
               [g + ".ShowAds"], fill=PINK, font=24, interactable=False),
        close_button("canpn-close", (WIDTH / 2 + 288, 172), g + ".kapacan"),
    ]))
    objects.append(overlay("gppn", (660, 500), [
        caption("gppn-star", (WIDTH / 2, 160), (100, 64), "★", size=52, color=GOLD),
        caption("gppn-text", (WIDTH / 2, 240), (580, 90), T["bonus_info"]["en"], size=22),
        button("RewardBonusButton", (WIDTH / 2, 326), (420, 62), T["ad_bonus"]["en"],
               [g + ".ShowAds2"], fill=VIOLET, font=24, interactable=False),
        obj("Chest", (WIDTH / 2, 474), (560, 150),
            look=look("round", "panel", "#3a2a66", GOLD, 22), children=[
            obj("ChestBox", (WIDTH / 2 - 200, 458), (92, 72),
                look=look("round", "card", "#c98a2e", GOLD, 14), label=text("★", 34, GOLD, True)),
            caption("ChestCount", (WIDTH / 2 - 200, 520), (100, 34), "0", size=24, bold=True,
                    color=GOLD),
            button("ChestButton", (WIDTH / 2 + 60, 474), (360, 64), T["chest"]["en"],
                   ["rewardedmanager.ShowAds"], fill="#c98a2e", font=21),
        ]),
        close_button("gppn-close", (WIDTH / 2 + 298, 142), g + ".kapagppn"),
    ]))
    rows = []
    for k in (1, 2, 3, 4):
        y = 246 + (k - 1) * 78
        rows.append(obj("NameDot%d" % k, (WIDTH / 2 - 190, y), (40, 40),
                        look=look("circle", "token", TOKEN_COLOURS[k - 1], WHITE),
                        label=text(str(k), 20, INK, True)))
        rows.append(obj("Name%d" % k, (WIDTH / 2 + 30, y), (360, 54),
                        look=look("round", fill="#ffffff", stroke=TOKEN_COLOURS[k - 1], radius=14),
                        input={"maxChars": 12, "keepWhole": True, "placeholder": "P%d" % k,
                               "text": ""},
                        label=text("", 24, INK, True, align="left", wrap=False)))
    names = overlay("NamesPanel", (560, 440), [
        caption("NamesPanel-title", (WIDTH / 2, 178), (400, 50), "✎", size=36, bold=True,
                color=GOLD),
        *rows,
        close_button("NamesPanel-close", (WIDTH / 2 + 236, 184), "NameEntry.close"),
    ])
    objects.append(names)
    objects += room_panel()
    # Quit asks first.
    objects += confirm_overlay("QuitPanel", "quit_ask", "quit", g + ".quıt", "stay")
    # Hides the panel at scene start and keeps what is typed.
    objects.append(obj("NamesManager", scripts=[
        script("NameEntry", fields=["Name%d" % k for k in (1, 2, 3, 4)], panel="NamesPanel",
               summary="NamesButton")]))
    # The second video panel: a quiet screen with the game's name and its languages' flags.
    flags = [obj("CreditsFlag%d" % i, (WIDTH / 2 + (i - (len(LANGS) + 1) / 2) * 56, 462), (48, 30),
                 image=LANGUAGE_ICONS[i]) for i in range(1, len(LANGS) + 1)]
    objects.append(overlay("panelıkı", (760, 460), [
        obj("CreditsScreen", (WIDTH / 2, 340), (680, 300),
            look=look("round", "panel", "#0b0716", PANEL_EDGE, 18), raw_image=True),
        obj("CreditsIcon", (WIDTH / 2, 290), (120, 120), image="icons/dicedare.png"),
        caption("CreditsTitle", (WIDTH / 2, 392), (600, 56), TITLE, size=40, bold=True,
                color=GOLD),
        *flags,
        caption("CreditsHeart", (WIDTH / 2, 540), (200, 40), "♥ ★ ♪", size=24, color=PINK),
        close_button("panelıkı-close", (WIDTH / 2 + 348, 160), g + ".kapatvıdeo"),
    ]))
    # The levels' panel and its question.
    objects += [level_panel(), level_confirm()]
    # A game in progress, offered beneath the intro: it shows once the intro is closed.
    objects += game_offer()
    # The intro video, shown first at every load of the menu and closed by its start button.
    objects.append(obj("vıdeopanel", (WIDTH / 2, HEIGHT / 2), (WIDTH, HEIGHT),
                       look=look("rect", "overlay", "#0b0716", blocks=True),
                       scripts=[script("VIDEOOYNAT", rawImage="IntroScreen",
                                       videoPlayer="IntroVideo", audioSource="IntroMusic")],
                       children=[
        obj("IntroScreen", (WIDTH / 2, 322), (960, 540),
            look=look("round", "panel", "#000000", PANEL_EDGE, 12), raw_image=True),
        obj("IntroVideo", video={"clip": "video/intro.ogv"}),
        obj("IntroMusic", audio={"clip": "audio/intro.ogg", "volume": 1.0, "loop": False}),
        button("IntroStart", (WIDTH / 2, 660), (380, 64), T["tap_to_start"]["en"],
               [g + ".basla"], fill=PINK, font=26, radius=32, shortcut="escape"),
        level_notice(528),
        obj("IntroLanguageButton", (1216, 40), (64, 40), look=look("round", "button", radius=8),
            image=LANGUAGE_ICONS[DEFAULT_LANGUAGE], button=language_button_ops("dıldegıs")),
        language_grid_button("IntroLanguageGridButton", (1158, 40)),
    ]))
    # Over everything, the intro included: both of its buttons open it.
    objects.append(language_grid())
    objects.append(sound_fx("MuteButton"))

    fields = language_fields("menu", objects, "LanguageButton")
    fields["dilbt2"] = "IntroLanguageButton"
    # The language script sits next to the menu's own script, before anything it relabels.
    objects.insert(1, obj("LanguageManager", scripts=[script("dıldegıs", **fields)]))
    portrait_menu(objects)
    phone_menu(objects)
    wide_menu(objects, phone_choice)
    return scene("menu", objects, phone_wide_size=(WIDE_W, WIDE_H))


def portrait_menu(objects):
    """The menu: the top bar closer together, the title, the two boards one above the other
    and Play below them."""
    top_bar = {"TopBar": ((PORTRAIT_W / 2, 40), (PORTRAIT_W - 16, 64), None),
               "LanguageButton": ((44, 40), None, None),
               "LanguageGridButton": ((102, 40), None, None),
               "MuteButton": ((154, 40), None, None),
               "HowToPlayButton": ((256, 40), (144, 48), 16),
               "CreditsButton": ((358, 40), None, None),
               "QuitButton": ((656, 40), (96, 48), 18)}
    chips = {"LivesChip": (438, 40), "BonusChip": (544, 40)}
    choices = {"2": (PORTRAIT_W / 2, 588), "4": (PORTRAIT_W / 2, 904)}
    for o in objects:
        name = o["name"]
        if "pos" not in o:
            portrait_overlays_inside(o)
            continue
        if name in top_bar:
            pos, size, text_size = top_bar[name]
            place(o, pos, size, text_size)
        elif name in chips:
            place_block(o, centre_of(o), chips[name], 0.75)
        elif name == "TitleIcon":
            place(o, (PORTRAIT_W / 2, 150), (120, 120))
        elif name == "Title":
            place(o, (PORTRAIT_W / 2, 268), (640, 90), 64)
        elif name == "Subtitle":
            place(o, (PORTRAIT_W / 2, 332), (680, 40))
        elif name == "NamesButton":
            place(o, (PORTRAIT_W / 2, 394), (440, 52), 20)
        elif name == "BoardChoice":
            place(o, (PORTRAIT_W / 2, 720), (480, 680))
            for c in o["children"]:
                n = "2" if c["name"] in ("Choice2-face", "Choice2", "ıkı") else "4"
                place_block(c, centre_of(c), choices[n], 1.2)
        elif name == "TapHint":
            portrait_tap_hint(o)
        elif name == "PlayButton":
            place(o, (PORTRAIT_W / 2, 1156), (400, 96), 40)
        elif name == "LevelButton":
            place(o, (PORTRAIT_W / 2, 1240), (400, 52), 22)
        elif name == "PhonesButton":
            place(o, (PORTRAIT_W / 2, 1081), (400, 44), 20)
        elif name == "vıdeopanel":
            place(o, (PORTRAIT_W / 2, PORTRAIT_H / 2), (PORTRAIT_W, PORTRAIT_H))
            kids = by_name(o["children"])
            screen = kids["IntroScreen"]
            scale = (PORTRAIT_W - 2 * MARGIN) / screen["size"][0]
            place_block(screen, centre_of(screen), (PORTRAIT_W / 2, 560), scale)
            place(kids["IntroStart"], (PORTRAIT_W / 2, 1000), (420, 72), 28)
            # The notice: its text above its button, across the width of the screen.
            notice = kids["LevelNotice"]
            place(notice, (PORTRAIT_W / 2, 858), (PORTRAIT_W - 2 * MARGIN, 180))
            notice_text, notice_family = notice["children"]
            place(notice_text, (PORTRAIT_W / 2, 814), (PORTRAIT_W - 8 * MARGIN, 84), 18)
            place(notice_family, (PORTRAIT_W / 2, 906), (320, 52), 20)
            place(kids["IntroLanguageButton"], (PORTRAIT_W - 56, 40))
            place(kids["IntroLanguageGridButton"], (PORTRAIT_W - 116, 40))
        elif o.get("look", {}).get("role") == "overlay":
            portrait_overlay(o)
        else:
            raise AssertionError("no portrait place for %s" % name)
    check_portrait(objects)


def phone_chip(o, x, y):
    """A counter of the top bar on the phone: its glyph and its count side by side."""
    phone_place(o, (x, y), (112, 44), radius=22)
    glyph, count = o["children"]
    phone_place(glyph, (x - 30, y), (32, 36), 20)
    phone_place(count, (x + 16, y), (56, 36), 20)


def phone_choice(c, x, y, anchor):
    """A board choice on the phone: the card with its count, title, line and dots, the "?"
    in its corner, or the marker around it."""
    w, h = 160, 196
    name = c["name"]
    if name.endswith("-face"):
        phone_place(c, (x, y), (w, h), anchor=anchor, radius=22)
        return
    if not name.startswith("Choice"):  # the marker: rings fading outwards and the tick
        phone_place(c, (x, y), (w + 16, h + 16), anchor=anchor)
        for i, ring in enumerate(c["children"][:-1]):
            d = 3 + 3 * i
            phone_place(ring, (x, y), (w + 2 * d, h + 2 * d), anchor=anchor, radius=22 + d)
        phone_place(c["children"][-1], (x + w / 2 - 12, y - h / 2 + 12), (36, 36), 20,
                    anchor=anchor)
        return
    phone_place(c, (x, y), (w, h), anchor=anchor)
    kids = by_name(c["children"])
    n = name[len("Choice"):]
    phone_place(kids["Choice%s-count" % n], (x, y - 56), (80, 60), 46, anchor=anchor)
    phone_place(kids["Choice%s-title" % n], (x, y + 2), (w - 12, 40), 17, anchor=anchor)
    phone_place(kids["Choice%s-line" % n], (x, y + 46), (w - 12, 48), 14, anchor=anchor)
    dots = [k for k in c["children"] if "-dot" in k["name"]]
    for i, d in enumerate(dots):
        phone_place(d, (x + (i - (len(dots) - 1) / 2) * 22, y + 84), (16, 16), anchor=anchor)
    phone_control(kids["Choice%s-info" % n], (x - w / 2 + 26, y - h / 2 + 26), (44, 44), 22,
                  anchor=anchor)


def phone_menu(objects):
    """The menu on a phone: two rows of the top bar, the names, the title, the two boards side
    by side, and Play and the levels at the bottom of the screen."""
    rows = {"LanguageButton": ((36, 28), (56, 44)),
            "LanguageGridButton": ((96, 28), (48, 44)),
            "MuteButton": ((148, 28), (44, 44)),
            "CreditsButton": ((198, 28), (44, 44)),
            "QuitButton": ((290, 28), (124, 44)),
            "HowToPlayButton": ((86, 130), (156, 44)),
            "NamesButton": ((260, 130), (184, 44))}
    for o in objects:
        name = o["name"]
        if "pos" not in o:
            phone_overlays_inside(o)
            continue
        if name in rows:
            pos, size = rows[name]
            if "label" in o:
                phone_control(o, pos, size, 18)
            else:
                phone_place(o, pos, size, radius=8)
        elif name == "TopBar":
            phone_place(o, (PHONE_W / 2, 54), (PHONE_W - 8, 104), radius=20)
        elif name == "LivesChip":
            phone_chip(o, 68, 80)
        elif name == "BonusChip":
            phone_chip(o, 190, 80)
        elif name == "TitleIcon":
            phone_place(o, (56, 204), (60, 60), anchor=0.2)
        elif name == "Title":
            phone_place(o, (206, 204), (230, 60), 34, anchor=0.2)
        elif name == "Subtitle":
            phone_place(o, (PHONE_W / 2, 260), (PHONE_W - 16, 44), 15, anchor=0.25)
        elif name == "BoardChoice":
            phone_place(o, (PHONE_W / 2, 392), (PHONE_W - 8, 216), anchor=0.5)
            for c in o["children"]:
                n = "2" if c["name"] in ("Choice2-face", "Choice2", "ıkı") else "4"
                phone_choice(c, 94 if n == "2" else 266, 392, 0.5)
        elif name == "TapHint":
            phone_tap_hint(o)
        elif name == "PlayButton":
            phone_control(o, (PHONE_W / 2, 548), (300, 60), 30, anchor=0.9)
        elif name == "LevelButton":
            phone_control(o, (266, 606), (172, 48), 17, anchor=0.95)
        elif name == "PhonesButton":
            phone_control(o, (94, 606), (172, 48), 17, anchor=0.95)
        elif name == "vıdeopanel":
            phone_place(o, (PHONE_W / 2, PHONE_H / 2), (PHONE_W, PHONE_H), anchor=0.5, grow=1)
            kids = by_name(o["children"])
            phone_place(kids["IntroScreen"], (PHONE_W / 2, 196), (PHONE_W - 16, 194), anchor=0.3,
                        radius=10)
            phone_control(kids["IntroStart"], (PHONE_W / 2, 580), (300, 56), 22, anchor=1)
            notice = kids["LevelNotice"]
            phone_place(notice, (PHONE_W / 2, 428), (PHONE_W - 16, 188), anchor=0.6, radius=16)
            notice_text, notice_family = notice["children"]
            phone_place(notice_text, (PHONE_W / 2, 396), (PHONE_W - 32, 112), 14, anchor=0.6)
            phone_control(notice_family, (PHONE_W / 2, 486), (300, 48), 16, anchor=0.6)
            phone_place(kids["IntroLanguageButton"], (PHONE_W - 36, 28), (56, 44), radius=8)
            phone_control(kids["IntroLanguageGridButton"], (PHONE_W - 96, 28), (48, 44))
        elif o.get("look", {}).get("role") == "overlay":
            phone_overlay(o)
        else:
            raise AssertionError("no phone place for %s" % name)
    check_phone(objects)
