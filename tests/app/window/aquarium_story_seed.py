# Between the two halves of the aquarium story: the player of the first half (one win) gets 18
# more wins in the statistics, so that the next win is the 20th and unlocks the second species,
# and 1000 coins, which a player that far on has earned at the table and from the fish (a new
# player's 20 coins buy no upgrade). Nothing else of the record changes.
import json, sqlite3, sys

WINS = 19
COINS = 1000

c = sqlite3.connect(sys.argv[1])
get = lambda k: json.loads(c.execute("SELECT text_value FROM prefs WHERE key = ?", (k,)).fetchone()[0])
stats = get("DataStatistics")
for k in ("wintimes", "Allwintimes", "Mode1wintimes"):
    stats[k] = WINS
for k in ("playtimes", "Allplaytimes", "Mode1playtimes"):
    stats[k] = max(stats[k], WINS)
user = get("DataGameUserSave")
user["coin"] = COINS
for key, value in (("DataStatistics", stats), ("DataGameUserSave", user)):
    c.execute("INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?, 1, NULL, ?)",
              (key, json.dumps(value, separators=(",", ":"))))
c.commit()
