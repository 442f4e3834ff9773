"""The checks of the cards' level file. tools/check_generated.sh runs them."""

import unittest

from scenes import card_levels, data


class CheckLevels(unittest.TestCase):
    GOOD = {"levels": ["family", "party", "spicy"], "decks": [
        {"deck": "English dare", "rows": [{"text": "sing", "level": "family"},
                                          {"text": "climb", "level": "family", "risky": True}]}]}

    def test_the_game_file_and_a_good_one_pass(self):
        card_levels.read_levels()
        card_levels.check_levels(self.GOOD)

    def test_each_fault_names_the_deck_and_the_row(self):
        def with_row(row):
            return {"levels": self.GOOD["levels"],
                    "decks": [{"deck": "English dare", "rows": [{"text": "sing",
                                                                "level": "family"}, row]}]}
        cases = [
            ("an unknown level", with_row({"text": "jump", "level": "wild"}),
             "English dare row 1: level 'wild'"),
            ("no text", with_row({"level": "party"}), "English dare row 1 has no text"),
            ("a text twice", with_row({"text": "sing", "level": "party"}),
             "English dare row 1 repeats"),
            ("risky as a word", with_row({"text": "jump", "level": "party", "risky": "yes"}),
             "risky must be true or false"),
            ("a misspelt field", with_row({"text": "jump", "level": "party", "risk": True}),
             "unknown field risk"),
            ("levels in another order", dict(self.GOOD, levels=["party", "family", "spicy"]),
             "levels must be family, party, spicy"),
        ]
        for what, levels, message in cases:
            with self.subTest(what):
                with self.assertRaises(data.DataError) as caught:
                    card_levels.check_levels(levels)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
