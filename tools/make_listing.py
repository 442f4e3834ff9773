#!/usr/bin/env python3
"""Write the game's desktop entry and its software-centre listing (AppStream metainfo).

  packaging/io.github.dicedare.DiceDare.desktop        the applications menu's entry
  packaging/io.github.dicedare.DiceDare.metainfo.xml   what software centres show

Both speak the eleven languages of the game: the summary is each language's "subtitle", the
description and the search keywords are "store_description" and "store_keywords" of
data/texts/<code>.json. The releases are the versions of CHANGELOG.md, newest first, each with
its points. Edit those files and run this script again rather than editing what it writes:

    python3 tools/make_listing.py [--out DIR]
"""

import argparse
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenes import DataError, paths  # noqa: E402

APP_ID = "io.github.dicedare.DiceDare"
NAME = "Dice & Dare"  # the game's title, the same in every language, as its menu shows it
# Where the game lives on the web: its page (which plays it too), its repository and issues.
HOME = "https://dicedare.github.io/"
REPOSITORY = "https://github.com/dicedare/dicedare"
SCREENSHOTS = "https://raw.githubusercontent.com/dicedare/dicedare/main/docs/screenshots/"
# The README's screenshots, in its order: (file, caption).
SHOTS = [
    ("menu.png", "The menu: two or four players, eleven languages"),
    ("board2-card.png", "A dare on the two-player board"),
    ("board4.png", "The four-player board: two teams"),
    ("board2-win.png", "The end of a game"),
]
# The decks' cards at the Party and Spicy levels are for adults: sexual themes in words
# (kissing, nudity, a lap dance), a drunk phone call; "every card as printed" adds a slap.
CONTENT_RATING = [
    ("sex-themes", "moderate"),
    ("drugs-alcohol", "mild"),
    ("violence-realistic", "mild"),
]
# The game's Chinese is written in Traditional characters.
LOCALES = {"zh": "zh_TW"}
CHANGELOG = os.path.join(paths.ROOT, "CHANGELOG.md")
OUT = os.path.join(paths.ROOT, "packaging")
RELEASE = re.compile(r"^## (\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)$")


def releases(text):
    """The versions of the changelog, newest first, as (version, date, [points])."""
    found = []
    for line in text.splitlines():
        heading = RELEASE.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif line.startswith("## "):
            raise DataError("CHANGELOG.md: %r is not \"## VERSION (YYYY-MM-DD)\"" % line)
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and line.startswith("  ") and found[-1][2]:
            found[-1][2][-1] += " " + line.strip()
    if not found:
        raise DataError("CHANGELOG.md has no version")
    for version, _, points in found:
        if not points:
            raise DataError("CHANGELOG.md: version %s says nothing" % version)
    return found


def plain(markdown):
    """A changelog point as the listing's plain text: `code` loses its quotes."""
    return markdown.replace("`", "")


def per_language(texts, langs, key):
    """(language code or None for the untranslated text, text) for each language, English first."""
    first = langs[0]
    return [(None, texts[first][key])] + [(LOCALES.get(lang, lang), texts[lang][key])
                                          for lang in langs[1:]]


def desktop_entry(texts, langs):
    lines = ["[Desktop Entry]", "Type=Application", "Name=" + NAME,
             "GenericName=Truth or dare board game"]
    for lang, summary in per_language(texts, langs, "subtitle"):
        lines.append("Comment%s=%s" % ("[%s]" % lang if lang else "", summary))
    lines += ["Exec=dicedare", "Icon=" + APP_ID, "Terminal=false", "StartupWMClass=dicedare",
              "Categories=Game;BoardGame;"]
    for lang, keywords in per_language(texts, langs, "store_keywords"):
        lines.append("Keywords%s=%s;" % ("[%s]" % lang if lang else "", keywords))
    return "\n".join(lines) + "\n"


def lang_attr(lang):
    return " xml:lang=%s" % quoteattr(lang) if lang else ""


def metainfo(texts, langs, changes):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by tools/make_listing.py from data/texts/ and CHANGELOG.md. -->",
           '<component type="desktop-application">',
           "  <id>%s</id>" % APP_ID,
           "  <metadata_license>CC0-1.0</metadata_license>",
           # No licence has been granted for the game yet.
           "  <project_license>LicenseRef-proprietary</project_license>",
           "  <name>%s</name>" % escape(NAME)]
    for lang, summary in per_language(texts, langs, "subtitle"):
        out.append("  <summary%s>%s</summary>" % (lang_attr(lang), escape(summary)))
    out.append("  <description>")
    for lang, text in per_language(texts, langs, "store_description"):
        out.append("    <p%s>%s</p>" % (lang_attr(lang), escape(text)))
    out.append("  </description>")
    out += ['  <launchable type="desktop-id">%s.desktop</launchable>' % APP_ID,
            '  <url type="homepage">%s</url>' % HOME,
            '  <url type="bugtracker">%s/issues</url>' % REPOSITORY,
            '  <url type="vcs-browser">%s</url>' % REPOSITORY,
            "  <developer_name>Dice &amp; Dare developers</developer_name>",
            "  <screenshots>"]
    for i, (file, caption) in enumerate(SHOTS):
        out += ['    <screenshot%s>' % (' type="default"' if i == 0 else ""),
                "      <caption>%s</caption>" % escape(caption),
                "      <image>%s%s</image>" % (SCREENSHOTS, file),
                "    </screenshot>"]
    out += ["  </screenshots>",
            "  <categories>", "    <category>Game</category>", "    <category>BoardGame</category>",
            "  </categories>", "  <keywords>"]
    for lang, keywords in per_language(texts, langs, "store_keywords"):
        for keyword in keywords.split(";"):
            out.append("    <keyword%s>%s</keyword>" % (lang_attr(lang), escape(keyword)))
    out += ["  </keywords>", '  <content_rating type="oars-1.1">']
    for attribute, value in CONTENT_RATING:
        out.append('    <content_attribute id="%s">%s</content_attribute>' % (attribute, value))
    out += ["  </content_rating>",
            "  <supports>", "    <control>pointing</control>", "    <control>keyboard</control>",
            "    <control>touch</control>", "  </supports>",
            "  <provides>", "    <binary>dicedare</binary>", "  </provides>",
            "  <releases>"]
    for version, date, points in changes:
        out += ['    <release version="%s" date="%s">' % (version, date),
                "      <description>", "        <ul>"]
        out += ["          <li>%s</li>" % escape(plain(p)) for p in points]
        out += ["        </ul>", "      </description>", "    </release>"]
    out += ["  </releases>", "</component>"]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=OUT, help="the folder to write to (default: packaging/)")
    args = parser.parse_args()
    try:
        from scenes.data import LANGS, TEXTS
        with open(CHANGELOG, encoding="utf-8") as f:
            changes = releases(f.read())
        files = {APP_ID + ".desktop": desktop_entry(TEXTS, LANGS),
                 APP_ID + ".metainfo.xml": metainfo(TEXTS, LANGS, changes)}
    except DataError as e:
        sys.exit("make_listing: %s" % e)
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            f.write(text)
        print(os.path.join(args.out, name))


if __name__ == "__main__":
    main()
