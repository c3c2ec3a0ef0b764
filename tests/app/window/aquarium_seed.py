# Gives a player made by a first short run 5000 coins, five wins and a deal one move from won,
# so the aquarium is open and the upgrades are affordable.
import json, sqlite3, sys

db = sys.argv[1]
king = lambda suit: (suit - 1) * 13 + 12
piles = [[], []] + [[king(s)] for s in (1, 2, 3, 4)] + [[], [], []]
piles += [[(s - 1) * 13 + r for r in range(12)] for s in (1, 2, 3, 4)]
game = {"savedCardListUC": piles, "savedCardFlip": [[True]] * 4 + [[]] * 3, "otherStatus": [104, 212, 4850],
        "isDraw3Card": False, "gameMode": 0, "LastChapter": 4, "LastLevel": 0, "LastBeginLine": 0}
c = sqlite3.connect(db)
get = lambda k: json.loads(c.execute("SELECT text_value FROM prefs WHERE key = ?", (k,)).fetchone()[0])
user = get("DataGameUserSave")
user["coin"] = 5000
stats = get("DataStatistics")
for k in ("playtimes", "Allplaytimes", "Mode1playtimes"):
    stats[k] = 10
for k in ("wintimes", "Allwintimes", "Mode1wintimes"):
    stats[k] = 5
for key, value in (("DataGamePlayingSave", game), ("DataGameUserSave", user), ("DataStatistics", stats)):
    c.execute("INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?, 1, NULL, ?)",
              (key, json.dumps(value, separators=(",", ":"))))
c.commit()
