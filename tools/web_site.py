#!/usr/bin/env python3
"""Prepares the files of the web build.

  web_site.py fonts OUT_DIR    the faces of the font chain as files: in OUT_DIR those loaded with
                               the page, cut down (fonttools) to the characters of the game's own
                               texts and of ordinary typed text; in OUT_DIR-fetched those the page
                               fetches when a text needs them: the faces whole, the right-to-left
                               faces, the CJK face cut down to the game's texts
  web_site.py site BUILD_DIR   the static site in BUILD_DIR/site: page, code, data, icon,
                               manifest and the service worker with the list of every file
  web_site.py parts BUILD_DIR  what each part of the site weighs, compressed with gzip -9 as a
                               static host serves it
"""
import gzip
import re
import glob
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTO = "/usr/share/fonts/truetype/noto/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-%s.ttc"
EMOJI = NOTO + "NotoColorEmoji.ttf"

# The faces of the font chain, in its order, as the page gets them: (name on the site, file,
# face index, regular file, bold file). Names follow the family, as the game looks faces up.
#   cut:     loaded with the page, cut down to the game's own texts and the characters people
#            type in the game's languages (TYPED); the whole face, named "<family>-Whole", is
#            fetched when a text has a character beyond the cut
#   fetched: loaded only when a text has one of its characters (the right-to-left faces, which
#            the game's own texts never need)
CUT = [
    ("NotoSans", NOTO + "NotoSans-Regular.ttf", NOTO + "NotoSans-Bold.ttf"),
    ("DejaVuSans", DEJAVU + "DejaVuSans.ttf", DEJAVU + "DejaVuSans-Bold.ttf"),
    ("NotoSansSymbols2", NOTO + "NotoSansSymbols2-Regular.ttf", None),
    ("NotoSansSymbols", NOTO + "NotoSansSymbols-Regular.ttf", NOTO + "NotoSansSymbols-Bold.ttf"),
]
FETCHED = [
    ("NotoSansArabic", NOTO + "NotoSansArabic-Regular.ttf", NOTO + "NotoSansArabic-Bold.ttf"),
    ("NotoSansHebrew", NOTO + "NotoSansHebrew-Regular.ttf", NOTO + "NotoSansHebrew-Bold.ttf"),
]
# The chain's order of the faces above (the CJK and emoji faces have places of their own).
ORDER = ["NotoSans", "NotoSansArabic", "NotoSansHebrew", "DejaVuSans", "emoji",
         "NotoSansSymbols2", "NotoSansSymbols", "cjk"]
# What people type in names and dares in the game's languages, beyond its own texts: Latin with
# the letters of the Western European languages and Turkish, combining accents, Greek, Cyrillic,
# punctuation, currency and letter-like signs.
TYPED = [(0x20, 0x7E), (0xA0, 0x17F), (0x300, 0x36F), (0x370, 0x3FF), (0x400, 0x4FF),
         (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x214F)]
# The CJK face in three cuts: loaded with the page, the characters of the menu's own labels,
# which every language shows (the language button's "文", the names in the language grid);
# fetched for Chinese, those of the game's texts; fetched for typed texts, the whole
# face. Face 3 of the collection is Traditional Chinese, as fontconfig picks it for zh-tw.
CJK_MENU = {"NotoSansCJKTC-Regular.otf": (CJK % "Regular", 3),
            "NotoSansCJKTC-Bold.otf": (CJK % "Bold", 3)}
CJK_TEXTS = {"NotoSansCJKTC-Texts-Regular.otf": (CJK % "Regular", 3),
             "NotoSansCJKTC-Texts-Bold.otf": (CJK % "Bold", 3)}
# The emoji face (colour bitmaps, kept as they are) cut down to the game's texts, loaded with
# the page (the menu's sound button is one), and whole for typed texts.
EMOJI_CUT = {"NotoColorEmoji-Regular.ttf": (EMOJI, 0)}
WHOLE = {
    "NotoColorEmoji-Full.ttf": (EMOJI, 0),
    "NotoSansCJKTC-Full.otf": (CJK % "Regular", 3),
}
# Each face the page fetches, with the characters it is fetched for, for the game to read.
ON_DEMAND = "on-demand.txt"


# A C++ token that matters for the texts: a comment (skipped), a raw string, a string or a
# character literal.
CXX_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|'
                       r"'(?:[^'\\\n]|\\.)*'", re.S)
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def cxx_literals(code):
    """The text of every string literal of a C++ source, its \\u and \\U escapes decoded; comments
    and character literals are left out."""
    for m in CXX_TOKEN.finditer(code):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            yield ESCAPE.sub(lambda e: chr(int(e.group(1) or e.group(2), 16)), m.group(3))


def game_text():
    """Every character of the game's own texts: the text files of the languages (data/texts/),
    the scenes made from them, and the string literals of the program (its decks and the marks
    it draws)."""
    chars = set()
    for path in glob.glob(os.path.join(ROOT, "data/texts/*.json")) + glob.glob(
            os.path.join(ROOT, "assets/scenes/*.json")):
        with open(path, encoding="utf-8") as f:
            chars |= set(json.dumps(json.load(f), ensure_ascii=False))
    sources = glob.glob(os.path.join(ROOT, "src/**/*.cpp"), recursive=True) + glob.glob(
        os.path.join(ROOT, "src/**/*.h"), recursive=True)
    for path in sources:
        with open(path, encoding="utf-8") as f:
            for literal in cxx_literals(f.read()):
                chars |= set(literal)
    return "".join(sorted(c for c in chars if ord(c) > 0x7F))


def menu_labels():
    """The characters beyond Latin of the menu scene's label texts."""
    chars = set()

    def walk(node):
        if isinstance(node, dict):
            label = node.get("label")
            if isinstance(label, dict) and isinstance(label.get("text"), str):
                chars.update(label["text"])
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    with open(os.path.join(ROOT, "assets/scenes/menu.json"), encoding="utf-8") as f:
        walk(json.load(f))
    return "".join(sorted(c for c in chars if ord(c) > 0x2e7f))


def characters(path, index=0):
    """The characters a face has a glyph for."""
    from fontTools.ttLib import TTCollection, TTFont  # Debian's, with Debian's Python
    font = (TTCollection(path, lazy=True).fonts[index] if path.endswith(".ttc")
            else TTFont(path, lazy=True))
    return set(font.getBestCmap())


# Characters that the text drawing puts in the run of the character before them, whatever face
# that run has (spaces, combining marks, joiners, variation selectors): every cut keeps those it
# has, or a space after a symbol would show as a missing glyph.
IN_ANY_RUN = [(0x20, 0x20), (0x300, 0x36F), (0x200D, 0x200D), (0x3000, 0x3000), (0xFE00, 0xFE0F)]


def cut(faces, text, out):
    text_file = os.path.join(out, ".cut-text")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text + "".join(chr(c) for first, last in IN_ANY_RUN for c in range(first, last + 1)))
    for name, (src, index) in faces.items():
        # The empty glyph's box is kept: it is what a character that no face has looks like.
        # The subsetter is run as the module of the fonttools this Python has (Debian's
        # python3-fonttools has no pyftsubset command; that comes with the fonttools package).
        subprocess.run(
            [sys.executable, "-m", "fontTools.subset", src, f"--font-number={index}",
             f"--text-file={text_file}", "--layout-features=*", "--no-hinting", "--notdef-outline",
             f"--output-file={os.path.join(out, name)}"],
            check=True)
    os.remove(text_file)


def quadratic_outlines(path):
    """Gives a cut CFF face TrueType outlines, so that the page opens every face it loads with
    the one FreeType driver its other faces need (the cubic curves come within a thousandth of
    the em, far below a pixel)."""
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont, newTable
    font = TTFont(path)
    if "CFF " not in font:
        return
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        glyphs[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    for table in ("CFF ", "VORG"):
        if table in font:
            del font[table]
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements", "maxComponentDepth"):
        setattr(maxp, field, 1 if field == "maxZones" else 0)
    font["head"].glyphDataFormat = 0
    font["post"].formatType = 3.0
    font.sfntVersion = "\x00\x01\x00\x00"
    font.save(path)


def ranges(chars):
    """Characters as runs "first-last" in hex (control characters, which draw nothing, left out)."""
    runs = []
    for c in sorted(c for c in chars if c >= 0x20 and not 0x7F <= c <= 0x9F):
        if runs and runs[-1][1] == c - 1:
            runs[-1][1] = c
        else:
            runs.append([c, c])
    return " ".join(f"{a:x}-{b:x}" for a, b in runs)


def copy_whole(src, index, dst):
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    if src.endswith(".ttc"):
        # One face of the collection, its tables as they are.
        from fontTools.ttLib import TTCollection
        TTCollection(src, lazy=True).fonts[index].save(dst)
    else:
        shutil.copyfile(src, dst)


def fonts(out):
    """The faces loaded with the page in OUT, those fetched on demand in OUT-fetched, and the
    list of what each fetched face is fetched for in OUT/on-demand.txt."""
    fetched = out + "-fetched"
    text = game_text()
    labels = menu_labels()
    with open(__file__, "rb") as f:
        stamp = hashlib.sha256((text + labels).encode() + f.read()).hexdigest()[:16]
    stamp_file = os.path.join(fetched, ".stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp:
        return
    for folder in (out, fetched):
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if not name.endswith(("-Full.ttf", "-Full.otf")):  # big, and made from files
                    os.remove(os.path.join(folder, name))
        os.makedirs(folder, exist_ok=True)
    for name, (src, index) in WHOLE.items():
        copy_whole(src, index, os.path.join(fetched, name))

    wanted = {ord(c) for c in text}
    for first, last in TYPED:
        wanted |= set(range(first, last + 1))
    on_demand = []  # (file, characters) in the chain's order
    # Each cut holds what the faces before it in the chain lack, as on the desktop, where the
    # first face with a glyph draws a character; a fetched face is fetched only for what they
    # lack. (Pictographs go to the emoji face first.)
    before = set()
    pictographs = set(range(0x1F000, 0x1FB00))
    families = {f[0]: f for f in CUT + FETCHED}
    for family in ORDER:
        if family == "emoji":
            has = characters(EMOJI)
            cut(EMOJI_CUT, text, out)
            has_cut = characters(os.path.join(out, "NotoColorEmoji-Regular.ttf"))
            on_demand.append(("NotoColorEmoji-Full.ttf",
                              ((has & pictographs) | (has - before)) - has_cut))
        elif family == "cjk":
            has = characters(CJK % "Regular", 3)
            cut(CJK_MENU, labels, out)
            cut(CJK_TEXTS, text, fetched)
            for name in CJK_MENU:
                quadratic_outlines(os.path.join(out, name))
            for name in CJK_TEXTS:
                quadratic_outlines(os.path.join(fetched, name))
            menu = characters(os.path.join(out, "NotoSansCJKTC-Regular.otf"))
            texts = characters(os.path.join(fetched, "NotoSansCJKTC-Texts-Regular.otf")) - menu
            on_demand.append(("NotoSansCJKTC-Texts-Regular.otf", texts - before))
            # (The whole face's list keeps the texts' characters, which the cut before it
            # draws, and so stays a few long runs.)
            on_demand.append(("NotoSansCJKTC-Full.otf", has - menu - before))
        else:
            _, regular, bold = families[family]
            has = characters(regular)
            weights = {"Regular": regular, "Bold": bold} if bold else {"Regular": regular}
            if family in dict((f[0], f) for f in FETCHED):
                for weight, src in weights.items():
                    shutil.copyfile(src, os.path.join(fetched, f"{family}-{weight}.ttf"))
                on_demand.append((f"{family}-Regular.ttf", has - before))
            else:
                mine = (wanted - before) & has
                if mine:
                    cut({f"{family}-{w}.ttf": (src, 0) for w, src in weights.items()},
                        "".join(chr(c) for c in sorted(mine)), out)
                for weight, src in weights.items():
                    shutil.copyfile(src, os.path.join(fetched, f"{family}-Whole-{weight}.ttf"))
                on_demand.append((f"{family}-Whole-Regular.ttf", has - mine - before))
        before |= has
    with open(os.path.join(out, ON_DEMAND), "w", encoding="utf-8") as f:
        for name, chars in on_demand:
            f.write(f"{name} {ranges(chars)}\n")
    with open(stamp_file, "w") as f:
        f.write(stamp)


def game_version():
    """The game's version, from the one place that names it: project() in CMakeLists.txt."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^project\(dicedare VERSION ([0-9.]+)", f.read(), re.M)
    if not found:
        sys.exit("web_site.py: CMakeLists.txt's project() names no version")
    return found.group(1)


# The page's own words, which show before the game's code runs: its about line, the
# full-screen button's name and the notice of options from the address that it does not take.
PAGE_TEXT_KEYS = ["page_about", "page_full_screen", "page_address_refused", "page_loading",
                  "page_download_failed", "page_retry", "page_open_elsewhere", "page_play_here",
                  "page_taken_over", "page_fault", "page_reload", "page_install", "page_share"]


def page_texts():
    """The page's own words in every language, by the code of its text file, as JSON."""
    with open(os.path.join(ROOT, "data", "game_tables.json"), encoding="utf-8") as f:
        codes = [row["code"] for row in json.load(f)["languages"]]
    texts = {}
    for code in codes:
        with open(os.path.join(ROOT, "data", "texts", code + ".json"), encoding="utf-8") as f:
            of_language = json.load(f)
        texts[code] = {key: of_language[key] for key in PAGE_TEXT_KEYS}
    return json.dumps(texts, ensure_ascii=False, sort_keys=True)


def fetched_faces(build):
    """The files of the faces the page fetches when a text needs them."""
    folder = os.path.join(build, "data", "fonts-fetched")
    return sorted(n for n in os.listdir(folder) if not n.startswith("."))


WEB_ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]


def web_icons(build):
    """The web app's icons, drawn by tools/make_assets.py from the game's icon (a minute of
    pure Python): kept in the build folder, drawn again when the drawing code changes."""
    folder = os.path.join(build, "data", "icons")
    with open(os.path.join(ROOT, "tools", "make_assets.py"), "rb") as f:
        stamp = hashlib.sha256(f.read()).hexdigest()
    stamp_file = os.path.join(folder, "drawn-by")
    current = os.path.exists(stamp_file) and open(stamp_file).read() == stamp and all(
        os.path.exists(os.path.join(folder, n)) for n in WEB_ICONS)
    if not current:
        sys.path.insert(0, os.path.join(ROOT, "tools"))
        import make_assets
        os.makedirs(folder, exist_ok=True)
        make_assets.make_web_icons(folder)
        with open(stamp_file, "w") as f:
            f.write(stamp)
    return WEB_ICONS


def site(build):
    out = os.path.join(build, "site")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    web = os.path.join(ROOT, "web")
    # The page's loading line counts the bytes of the code and the data against their sum.
    load_bytes = sum(os.path.getsize(os.path.join(build, n)) for n in ["game.wasm", "game.data"])
    with open(os.path.join(web, "main.js"), encoding="utf-8") as f:
        page = f.read().replace("@PAGE_TEXTS@", page_texts()).replace(
            "@LOAD_BYTES@", str(load_bytes))
    with open(os.path.join(out, "main.js"), "w", encoding="utf-8") as f:
        f.write(page)
    # The page's about line and the manifest name the game's version.
    for name in ["index.html", "manifest.webmanifest"]:
        with open(os.path.join(web, name), encoding="utf-8") as f:
            text = f.read().replace("@GAME_VERSION@", game_version())
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)
    shutil.copyfile(os.path.join(web, "dom_layer.js"), os.path.join(out, "dom_layer.js"))
    for name in ["game.wasm", "game.data"]:
        shutil.copyfile(os.path.join(build, name), os.path.join(out, name))
    # Much of the game's script runs while the page starts. The comment on its first line has
    # Chromium compile every function of it as the file streams in, off the page's thread,
    # rather than each one on that thread when it is first called: the first frame comes about
    # 9 ms sooner. Other browsers read a comment.
    with open(os.path.join(build, "game.js"), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(out, "game.js"), "w", encoding="utf-8") as f:
        f.write("//# allFunctionsCalledOnLoad\n" + script)
    shutil.copyfile(os.path.join(ROOT, "assets/icons/dicedare.png"), os.path.join(out, "icon.png"))
    for name in web_icons(build):
        shutil.copyfile(os.path.join(build, "data", "icons", name), os.path.join(out, name))
    os.makedirs(os.path.join(out, "fonts"))
    fetched = os.path.join(build, "data", "fonts-fetched")
    faces = fetched_faces(build)
    for name in faces:
        shutil.copyfile(os.path.join(fetched, name), os.path.join(out, "fonts", name))
    # The service worker keeps for offline play the page and what it loads, and of the faces
    # fetched on demand those the game's own texts need (the CJK cut for the Chinese texts);
    # the faces for typed texts are kept once a text has fetched them. Each file is listed with
    # the start of its SHA-256: the worker keeps a file only when its bytes are this build's.
    def digest_of(name):
        with open(os.path.join(out, name), "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()[:16]

    kept = {"./": digest_of("index.html")}
    for name in sorted(os.listdir(out)):
        if name not in ("fonts", "index.html"):
            kept[name] = digest_of(name)
    for name in sorted(CJK_TEXTS):
        kept["fonts/" + name] = digest_of("fonts/" + name)
    digest = hashlib.sha256()
    for name in sorted(os.listdir(out)) + ["fonts/" + n for n in faces]:
        if name != "fonts":
            with open(os.path.join(out, name), "rb") as f:
                digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace(
        "@FILES@", json.dumps(kept, indent=0, sort_keys=True))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


def parts(build):
    out = os.path.join(build, "site")
    weights = {}

    def add(part, data):
        raw, packed = weights.get(part, (0, 0))
        weights[part] = (raw + len(data), packed + len(gzip.compress(data, 9)))

    # Until the first menu frame: the faces in fonts/ come later, when a text needs them.
    for name in os.listdir(out):
        if name == "game.data" or os.path.isdir(os.path.join(out, name)):
            continue
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        add("code" if name in ("game.js", "game.wasm") else
            "images" if name.endswith(".png") else "page", data)
    # The data package: its index sits in game.js.
    with open(os.path.join(out, "game.js"), encoding="utf-8") as f:
        index = json.loads(re.search(r'loadPackage\((\{"files".*?\})\)', f.read()).group(1))
    with open(os.path.join(out, "game.data"), "rb") as f:
        data = f.read()
    kinds = {"DiceSides": "images", "icons": "images", "audio": "sound", "video": "video",
             "scenes": "scenes"}
    for entry in index["files"]:
        name = entry["filename"]
        part = "fonts" if name.startswith("/fonts/") else kinds.get(name.split("/")[2], "other")
        add(part, data[entry["start"]:entry["end"]])
    total = sum(packed for _, packed in weights.values())
    for part, (raw, packed) in sorted(weights.items(), key=lambda kv: -kv[1][1]):
        print(f"{part:8} {raw / 1048576:6.2f} MiB, {packed / 1048576:6.2f} MiB compressed, "
              f"{100 * packed / total:4.1f} %")
    print(f"all      {total / 1048576:6.2f} MiB compressed")


if __name__ == "__main__":
    commands = {"fonts": fonts, "site": site, "parts": parts}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](sys.argv[2])
