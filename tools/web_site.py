#!/usr/bin/env python3
"""Prepares the files of the web build.

  web_site.py fonts OUT_DIR    the faces of the font chain as files: those loaded with the page in
                               OUT_DIR; in OUT_DIR-fetched those the page fetches when a text needs
                               them, the CJK and emoji faces cut down to the characters of the
                               game's own texts (fonttools) and whole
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

# Site name -> (system file, face index). Names follow the family, as the game looks them up.
LATIN = {
    "NotoSans-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "NotoSans-Bold.ttf": "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "NotoSansArabic-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "NotoSansArabic-Bold.ttf": "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "NotoSansHebrew-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "NotoSansHebrew-Bold.ttf": "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf",
    "DejaVuSans-Regular.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "NotoSansSymbols2-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "NotoSansSymbols-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "NotoSansSymbols-Bold.ttf": "/usr/share/fonts/truetype/noto/NotoSansSymbols-Bold.ttf",
}
# Fetched by the page when a text needs them. Cut down to the game's own texts. Face 3 of the CJK collection is Traditional Chinese, as
# fontconfig picks it for zh-tw; the emoji face is colour bitmaps, kept as they are.
SUBSET = {
    "NotoSansCJKTC-Texts-Regular.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
    "NotoSansCJKTC-Texts-Bold.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3),
}
# Loaded with the page, cut down to the CJK characters of the menu's own labels, which every
# language shows (the language button's "文", the names in the language grid).
# The emoji, cut down to the game's texts, load with the page too: the menu's sound button is one.
EMOJI_CUT = {"NotoColorEmoji-Regular.ttf": ("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0)}
MENU_CUT = {
    "NotoSansCJKTC-Regular.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
    "NotoSansCJKTC-Bold.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3),
}
# Whole, for typed texts with characters beyond the game's own.
WHOLE = {
    "NotoColorEmoji-Full.ttf": ("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0),
    "NotoSansCJKTC-Full.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
}


def game_text():
    """Every character of the game's own texts: the sources (decks, names) and the scenes."""
    chars = set()
    for path in glob.glob(os.path.join(ROOT, "src/**/*.cpp"), recursive=True):
        with open(path, encoding="utf-8") as f:
            chars |= set(f.read())
    for path in glob.glob(os.path.join(ROOT, "assets/scenes/*.json")):
        with open(path, encoding="utf-8") as f:
            chars |= set(json.dumps(json.load(f), ensure_ascii=False))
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


def cut(faces, text, out):
    text_file = os.path.join(out, ".cut-text")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    for name, (src, index) in faces.items():
        subprocess.run(
            ["pyftsubset", src, f"--font-number={index}", f"--text-file={text_file}",
             "--layout-features=*", "--no-hinting", f"--output-file={os.path.join(out, name)}"],
            check=True)
    os.remove(text_file)


def fonts(out):
    fetched = out + "-fetched"
    os.makedirs(out, exist_ok=True)
    os.makedirs(fetched, exist_ok=True)
    for name in os.listdir(out):  # faces that moved to the fetched ones
        if name not in LATIN and name not in MENU_CUT and name not in EMOJI_CUT:
            os.remove(os.path.join(out, name))
    for name, src in LATIN.items():
        dst = os.path.join(out, name)
        if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
            shutil.copyfile(src, dst)
    for name, (src, index) in WHOLE.items():
        dst = os.path.join(fetched, name)
        if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
            continue
        if src.endswith(".ttc"):
            # One face of the collection, its tables as they are (Debian's fonttools lives
            # with Debian's Python, as pyftsubset does).
            subprocess.run(
                ["/usr/bin/python3", "-c",
                 "import sys; from fontTools.ttLib import TTCollection; "
                 "TTCollection(sys.argv[1], lazy=True).fonts[int(sys.argv[2])].save(sys.argv[3])",
                 src, str(index), dst], check=True)
        else:
            shutil.copyfile(src, dst)
    labels = menu_labels()
    labels_file = os.path.join(fetched, ".menu-text")
    if not (os.path.exists(labels_file) and open(labels_file, encoding="utf-8").read() == labels
            and all(os.path.exists(os.path.join(out, n)) for n in MENU_CUT)):
        cut(MENU_CUT, labels, out)
        with open(labels_file, "w", encoding="utf-8") as f:
            f.write(labels)
    page, out = out, fetched
    text = game_text()
    stamp = hashlib.sha256(text.encode()).hexdigest()[:16]
    stamp_file = os.path.join(out, ".subset-stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp and all(
        os.path.exists(os.path.join(out, n)) for n in SUBSET
    ) and all(os.path.exists(os.path.join(page, n)) for n in EMOJI_CUT):
        return
    cut(SUBSET, text, out)
    cut(EMOJI_CUT, text, page)
    with open(stamp_file, "w") as f:
        f.write(stamp)


def site(build):
    out = os.path.join(build, "site")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    web = os.path.join(ROOT, "web")
    for name in ["index.html", "main.js", "manifest.webmanifest"]:
        shutil.copyfile(os.path.join(web, name), os.path.join(out, name))
    for name in ["game.js", "game.wasm", "game.data"]:
        shutil.copyfile(os.path.join(build, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(ROOT, "assets/icons/dicedare.png"), os.path.join(out, "icon.png"))
    os.makedirs(os.path.join(out, "fonts"))
    fetched = os.path.join(build, "data", "fonts-fetched")
    for name in list(SUBSET) + list(WHOLE):
        shutil.copyfile(os.path.join(fetched, name), os.path.join(out, "fonts", name))
    files = sorted([n for n in os.listdir(out) if n != "fonts"] +
                   ["fonts/" + n for n in SUBSET])
    digest = hashlib.sha256()
    for name in files + ["fonts/" + n for n in WHOLE]:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    listed = ["./"] + files
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace(
        "@FILES@", json.dumps(listed))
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
