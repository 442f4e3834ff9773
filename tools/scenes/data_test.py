"""The checks of the text files. tools/check_generated.sh runs them:
    cd tools && python3 -m unittest discover -s scenes -t . -p '*_test.py'
"""

import json
import os
import shutil
import tempfile
import unittest
from unittest import mock

from scenes import data, paths


class CheckTexts(unittest.TestCase):
    GOOD = {"en": {"play": "Play", "wins": "Player {n} wins!"},
            "tr": {"play": "Oyna", "wins": "{n}. oyuncu kazandı!"}}

    def test_consistent_texts_pass(self):
        data.check_texts(self.GOOD)

    def test_each_fault_names_the_language_and_the_key(self):
        good = self.GOOD
        cases = [
            ("a key missing", {"tr": {"wins": "{n}. oyuncu kazandı!"}}, "tr.json lacks play"),
            ("a key only one has",
             {"tr": dict(good["tr"], quit="Çıkış")}, "en.json lacks quit"),
            ("an empty text", {"tr": dict(good["tr"], play="")}, "tr.json has no text for play"),
            ("a lost placeholder", {"tr": dict(good["tr"], wins="oyuncu kazandı!")},
             "tr.json: wins has other placeholders"),
        ]
        for what, change, message in cases:
            with self.subTest(what):
                texts = dict(good, **change)
                with self.assertRaises(data.DataError) as caught:
                    data.check_texts(texts)
                self.assertIn(message, str(caught.exception))


class CheckWriting(unittest.TestCase):
    def test_french_spacing_and_japanese_romaji_are_checked(self):
        data.check_writing({"fr": {"play": "Jouer\u202f!"}, "ja": {"language_name": "日本語",
                                                                    "play": "Sutāto"}})
        cases = [
            ("fr", {"play": "Jouer !"}, "fr.json: play needs a narrow no-break space"),
            ("fr", {"why": "Pourquoi?"}, "fr.json: why needs"),
            ("ja", {"play": "スタート"}, "ja.json: play is in kana or kanji"),
            ("ja", {"song": "歌"}, "ja.json: song is in kana or kanji"),
            ("de", {"dare": "Pflicht"}, "de.json: dare says Pflicht"),
            ("zh", {"life": "+1 生命"}, "zh.json: life says 生命"),
        ]
        for lang, texts, message in cases:
            with self.subTest(message):
                with self.assertRaises(data.DataError) as caught:
                    data.check_writing({lang: texts})
                self.assertIn(message, str(caught.exception))


class CheckTables(unittest.TestCase):
    def test_the_program_texts_and_the_language_rows_are_checked(self):
        with self.assertRaisesRegex(data.DataError, "card_joker are in no text file"):
            data.check_program_texts(["card_dare", "card_joker"], data.T)
        tables = json.loads(json.dumps(data.TABLES))
        del tables["languages"][3]["suffix"]
        with self.assertRaisesRegex(data.DataError, "operation suffix"):
            data.check_tables(tables)
        tables = json.loads(json.dumps(data.TABLES))
        tables["program_texts"].append("Card-Joker")
        with self.assertRaisesRegex(data.DataError, "Card-Joker"):
            data.check_tables(tables)


class ReadTexts(unittest.TestCase):
    """The files of the real languages, in a folder of the test's own."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        for lang in data.LANGS:
            shutil.copy(os.path.join(paths.TEXTS, lang + ".json"), self.folder)
        patch = mock.patch.object(paths, "TEXTS", self.folder)
        patch.start()
        self.addCleanup(patch.stop)

    def test_the_real_files_are_read(self):
        self.assertEqual(data.read_texts()["en"]["play"], "Play")

    def test_a_language_without_its_file_stops_the_generator(self):
        os.remove(os.path.join(self.folder, "de.json"))
        with self.assertRaisesRegex(data.DataError, "language de has no file"):
            data.read_texts()

    def test_a_file_of_no_listed_language_stops_the_generator(self):
        with open(os.path.join(self.folder, "xx.json"), "w", encoding="utf-8") as f:
            json.dump({"play": "Play"}, f)
        with self.assertRaisesRegex(data.DataError, "xx.json not in the languages"):
            data.read_texts()

    def test_a_key_dropped_from_one_file_stops_the_generator(self):
        path = os.path.join(self.folder, "ja.json")
        with open(path, encoding="utf-8") as f:
            texts = json.load(f)
        del texts["quit"]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(texts, f, ensure_ascii=False)
        with self.assertRaisesRegex(data.DataError, "ja.json lacks quit"):
            data.read_texts()


if __name__ == "__main__":
    unittest.main()
