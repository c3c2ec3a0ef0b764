#!/usr/bin/env python3
"""Prepares a new player's data folder for one real-window ad run.

seed.py no-wands DB     no wand and no coin left: the wand button opens the shop, every pack is
                        too dear, and the shop leads on to the video coin offer
seed.py nearly-won DB   a deal in progress with only the four kings left on the tableau, so
                        four taps win it
"""
import json
import sqlite3
import sys


def put(db, key, record):
    db.execute("INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?, 1, NULL, ?)",
               (key, json.dumps(record, separators=(",", ":"))))


def no_wands(db):
    user = json.loads(db.execute("SELECT text_value FROM prefs WHERE key = 'DataGameUserSave'").fetchone()[0])
    user["coin"], user["magicWandNum"] = 0, 0
    put(db, "DataGameUserSave", user)


def nearly_won(db):
    def king(suit):
        return (suit - 1) * 13 + 12
    # The saved game's pile lists as the table writes them: each king alone on a column, each suit
    # from its ace to its queen on its foundation.
    piles = [[], []] + [[king(s)] for s in (1, 2, 3, 4)] + [[], [], []]
    piles += [[(s - 1) * 13 + r for r in range(12)] for s in (1, 2, 3, 4)]
    game = {"savedCardListUC": piles, "savedCardFlip": [[True]] * 4 + [[]] * 3, "otherStatus": [104, 212, 4850],
            "isDraw3Card": False, "gameMode": 0, "LastChapter": 4, "LastLevel": 0, "LastBeginLine": 0}
    put(db, "DataGamePlayingSave", game)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("no-wands", "nearly-won"):
        sys.exit(__doc__)
    connection = sqlite3.connect(sys.argv[2])
    {"no-wands": no_wands, "nearly-won": nearly_won}[sys.argv[1]](connection)
    connection.commit()
