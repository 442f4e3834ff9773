#!/usr/bin/env python3
"""Prepares the files of the web build.

  web_site.py fonts OUT_DIR    the faces of the font chain as files; the CJK and emoji faces cut down to
                               the characters of the game's own texts (fonttools)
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
# Cut down to the game's own texts. Face 3 of the CJK collection is Traditional Chinese, as
# fontconfig picks it for zh-tw; the emoji face is colour bitmaps, kept as they are.
SUBSET = {
    "NotoColorEmoji-Regular.ttf": ("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0),
    "NotoSansCJKTC-Regular.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
    "NotoSansCJKTC-Bold.otf": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3),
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


def fonts(out):
    os.makedirs(out, exist_ok=True)
    for name, src in LATIN.items():
        dst = os.path.join(out, name)
        if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
            shutil.copyfile(src, dst)
    text = game_text()
    stamp = hashlib.sha256(text.encode()).hexdigest()[:16]
    stamp_file = os.path.join(out, ".subset-stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp and all(
        os.path.exists(os.path.join(out, n)) for n in SUBSET
    ):
        return
    text_file = os.path.join(out, ".subset-text")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    for name, (src, index) in SUBSET.items():
        subprocess.run(
            ["pyftsubset", src, f"--font-number={index}", f"--text-file={text_file}",
             "--layout-features=*", "--no-hinting", f"--output-file={os.path.join(out, name)}"],
            check=True)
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
    files = sorted(os.listdir(out))
    digest = hashlib.sha256()
    for name in files:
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

    for name in os.listdir(out):
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        if name == "game.data":
            continue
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
