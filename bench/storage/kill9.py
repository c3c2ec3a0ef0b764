#!/usr/bin/env python3
"""Helper of kill9.sh: writes a random input script, seeds a game one card from a win, and checks
what a killed run left in the data folder against the figures before it."""
import json
import random
import sqlite3
import sys

KING_OF_DIAMONDS = 51
RECORDS = ("DataGamePlayingSave", "DataGameUserSave", "DataFBShareSave", "DataStatistics", "DataScoreSaveOne",
           "DataScoreSaveThree", "DataSettingSave", "DataGameDailySave", "DataGameFishSave", "RateCtrlSaveDate",
           "GDPRConfirm", "QB_CustomDimension")
# Design units (720 x 1280): the game menu's button, its play button, the first tableau pile's
# top card, the stock, the bottom bar's buttons, the middle of the screen.
POINTS = [(60, 1212), (360, 460), (58, 410), (160, 470), (660, 240), (660, 540), (180, 1212), (300, 1212),
          (420, 1212), (540, 1212), (660, 1212), (360, 640), (360, 900), (580, 46)]


def connect(path):
    db = sqlite3.connect(path, timeout=5)
    db.execute("PRAGMA journal_mode=WAL")
    return db


def records(db):
    return {key: text for key, text in db.execute("SELECT key, text_value FROM prefs WHERE kind = 1")}


def near_win():
    piles = [[], [], [KING_OF_DIAMONDS]] + [[] for _ in range(6)]
    piles += [[c for c in range(s * 13, s * 13 + 13) if c != KING_OF_DIAMONDS] for s in range(4)]
    return json.dumps({"savedCardListUC": piles, "savedCardFlip": [[True]] + [[] for _ in range(6)],
                       "otherStatus": [40, 95, 700], "isDraw3Card": False, "gameMode": 0, "LastChapter": 1,
                       "LastLevel": 3, "LastBeginLine": 0}, separators=(",", ":"))


def seed(path):
    db = connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
               " int_value INTEGER, text_value TEXT)")
    db.execute("INSERT INTO prefs (key, kind, int_value, text_value) VALUES ('DataGamePlayingSave', 1, NULL, ?)"
               " ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = excluded.text_value",
               (near_win(),))
    db.commit()
    db.close()


def script(seeded, rng):
    lines = ["wait 1200"]
    if seeded:
        lines += ["tap 58 410", "wait 600"]
    for _ in range(rng.randint(5, 40)):
        roll = rng.random()
        if roll < 0.08:
            lines.append("back")
        elif roll < 0.15:
            x, y = rng.choice(POINTS)
            lines.append(f"drag {x} {y} {rng.randint(40, 680)} {rng.randint(200, 1100)} {rng.randint(80, 400)}")
        else:
            x, y = rng.choice(POINTS)
            lines.append(f"tap {x + rng.randint(-8, 8)} {y + rng.randint(-8, 8)}")
        lines.append(f"wait {rng.randint(50, 700)}")
    return "\n".join(lines) + "\n"


def figures(path):
    """The figures a kill must never take back, and the problems found in what is stored."""
    problems = []
    db = connect(path)
    check = db.execute("PRAGMA quick_check").fetchone()[0]
    if check != "ok":
        problems.append("quick_check: " + check)
    texts = records(db)
    db.close()
    parsed = {}
    for key, text in texts.items():
        if key.endswith(".corrupt"):
            problems.append(f"{key} exists: a record was found damaged")
        if key not in RECORDS:
            continue
        try:
            parsed[key] = json.loads(text)
        except ValueError as error:
            problems.append(f"{key} does not parse: {error}")
    saved = parsed.get("DataGamePlayingSave", {})
    piles = saved.get("savedCardListUC", [])
    if piles:
        codes = [c for pile in piles for c in pile]
        flips = saved.get("savedCardFlip", [])
        if len(piles) != 13 or sorted(codes) != list(range(52)) or len(flips) != 7 or \
                any(len(flips[k]) != len(piles[k + 2]) for k in range(min(7, len(flips)))) or \
                len(saved.get("otherStatus", [])) != 3:
            problems.append("saved game cannot be restored: " + texts["DataGamePlayingSave"][:200])
    for key in ("DataScoreSaveOne", "DataScoreSaveThree"):
        scores = [e.get("score", 0) for e in parsed.get(key, [])]
        if len(scores) > 7 or scores != sorted(scores, reverse=True):
            problems.append(f"{key} is not a best list: {scores}")
    statistics = parsed.get("DataStatistics", {})
    return {"coins": parsed.get("DataGameUserSave", {}).get("coin", 0),
            "wins": statistics.get("wintimes", 0), "plays": statistics.get("playtimes", 0),
            "won_game_saved": json.dumps(saved.get("savedCardListUC", [])) == json.dumps(json.loads(near_win())["savedCardListUC"]),
            "problems": problems}


def compare(before, after, seeded):
    """Problems of a kill: progress taken back, or a win half recorded."""
    problems = list(after["problems"])
    for key in ("coins", "wins", "plays"):
        if after[key] < before[key]:
            problems.append(f"{key} went down: {before[key]} -> {after[key]}")
    won = after["wins"] - before["wins"]
    if won > 0 and after["coins"] - before["coins"] < 10 * won:
        problems.append(f"{won} win(s) recorded but coins {before['coins']} -> {after['coins']}")
    if seeded and won > 0 and after["won_game_saved"]:
        problems.append("the won game is still saved: it can be won again")
    return problems


def main():
    command = sys.argv[1]
    if command == "script":
        rng = random.Random(int(sys.argv[3]))
        sys.stdout.write(script(sys.argv[2] == "1", rng))
    elif command == "seed":
        seed(sys.argv[2])
    elif command == "figures":
        print(json.dumps(figures(sys.argv[2])))
    elif command == "compare":
        problems = compare(json.loads(sys.argv[2]), json.loads(sys.argv[3]), sys.argv[4] == "1")
        for problem in problems:
            print(problem)
        won = json.loads(sys.argv[3])["wins"] - json.loads(sys.argv[2])["wins"]
        sys.exit(1 if problems else (10 if won > 0 else 0))


if __name__ == "__main__":
    main()
