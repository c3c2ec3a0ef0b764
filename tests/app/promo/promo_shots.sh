#!/usr/bin/env bash
# The offers, the device glue and self-promotion in the real game under Xvfb, each run checked
# by its log and kept as a screenshot:
#   video_unavailable.png  no wand left, too few coins: the shop, the video offer, no video ready
#   quit.png               the back key on the bare table
#   upgrade.png            the new-version prompt of a configuration with force_redirect 3
#   selfad_interstitial.png  a house campaign served from 127.0.0.1 shown between deals
#   selfad_quit.png        the same campaign in the quit prompt
# The remote settings and the campaign's asset server are a python3 http.server on 127.0.0.1.
# Usage: tests/app/promo/promo_shots.sh GAME ASSETS OUT_DIR
set -euo pipefail
GAME="$1" ASSETS="$2" OUT="$3"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$OUT"
fail() { echo "promo_shots: $*" >&2; exit 1; }

# The campaign's pictures, rasterised from their SVG by the art tools' sheet maker.
TOOL="$WORK/svg_sheet"
${CXX:-c++} -std=c++20 -O2 "$ROOT/tools/artgen/svg_sheet.cpp" -o "$TOOL" $(pkg-config --cflags --libs sdl2 SDL2_image)
SITE="$WORK/site"
mkdir -p "$SITE/remote_config/conf" "$SITE/remote_config/icon" "$SITE/remote_config/pic"
cp "$HERE/campaign.conf" "$SITE/remote_config/conf/normal.conf"
"$TOOL" sheet "$SITE/remote_config/pic/tile_garden_portrait.png" 600 900 1 "$HERE/campaign_picture.svg" >/dev/null
"$TOOL" sheet "$SITE/remote_config/icon/tile_garden.png" 128 128 1 "$HERE/campaign_icon.svg" >/dev/null

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE" >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
SERVER="http://127.0.0.1:$PORT"
python3 - "$SERVER" <<'PY'
import sys, time, urllib.request
for _ in range(50):
    try:
        urllib.request.urlopen(sys.argv[1] + "/remote_config/conf/normal.conf", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY

# Remote settings: the new-version prompt, or the house campaigns as the only interstitials.
cat >"$SITE/upgrade.json" <<JSON
{"app_opts": "force_redirect=3;redirect_url=https%3A%2F%2Fexample.org%2Fnew-version;rate_pop=0"}
JSON
cat >"$SITE/selfad.json" <<JSON
{"ad_provider": "own=1", "ad_opts": "full_on=1;retry_times=0;retry_interval=0",
 "full_opts": "own_f=1", "full_opts_extra": "video_menu=10;delay=0;times=1;cd=0;full_mode=0",
 "app_opts": "force_redirect=0;rate_pop=0"}
JSON

FPS=60
# run NAME FRAMES SCRIPT [VAR=VALUE...]: the last frame as OUT/NAME.png, the log as WORK/NAME.log
run() {
  local name="$1" frames="$2" script="$3"
  shift 3
  env SDL_AUDIODRIVER=dummy SOLITAIRE_URL_OPENER=/bin/true SOLITAIRE_REMOTE_SETTINGS_URL= "$@" \
    xvfb-run -a -s "-screen 0 1600x2400x24" "$GAME" --assets "$ASSETS" --window 720x1280 \
    --data-dir "$WORK/data_$name" --script "$script" --frames "$frames" --no-analytics \
    --screenshot "$OUT/$name.png" --log-file "$WORK/$name.log" >/dev/null 2>&1 || true
  [ -s "$OUT/$name.png" ] || { tail -5 "$WORK/$name.log" >&2; fail "no screenshot from the $name run"; }
}
expect() {  # expect NAME TEXT: the run's log holds TEXT
  grep -qF -- "$2" "$WORK/$1.log" || { tail -20 "$WORK/$1.log" >&2; fail "$1: the log lacks \"$2\""; }
}

# --- no wand and no coins: the wand button's shop, a pack too dear, the video offer, no video
mkdir -p "$WORK/data_video_unavailable"
printf "wait 10\n" >"$WORK/start.script"
run video_unavailable 3 "$WORK/start.script"
python3 - "$WORK/data_video_unavailable/solitaire.db" <<'PY'
import json, sqlite3, sys
c = sqlite3.connect(sys.argv[1])
user = json.loads(c.execute("SELECT text_value FROM prefs WHERE key = 'DataGameUserSave'").fetchone()[0])
user["coin"], user["magicWandNum"] = 0, 0
c.execute("UPDATE prefs SET text_value = ? WHERE key = 'DataGameUserSave'", (json.dumps(user, separators=(",", ":")),))
c.commit()
PY
cat >"$WORK/video.script" <<'SCRIPT'
wait 900
tap 60 1212
wait 900
tap 360 460
wait 2500
tap 420 1212
wait 900
tap 490 530
wait 1200
tap 360 825
wait 1200
SCRIPT
run video_unavailable $((8500 * FPS / 1000)) "$WORK/video.script"
expect video_unavailable "UmengClickToWatchVideo"

# --- the back key on the bare table
printf 'wait 1500\nback\nwait 800\n' >"$WORK/quit.script"
run quit $((2600 * FPS / 1000)) "$WORK/quit.script"

# --- the new-version prompt
printf 'wait 3000\n' >"$WORK/wait.script"
run upgrade $((3000 * FPS / 1000)) "$WORK/wait.script" SOLITAIRE_REMOTE_SETTINGS_URL="$SERVER/upgrade.json"

# --- a house campaign between deals: the game menu's new game asks for an interstitial
cat >"$WORK/selfad.script" <<'SCRIPT'
wait 3500
tap 60 1212
wait 900
tap 360 460
wait 2000
SCRIPT
run selfad_interstitial $((6600 * FPS / 1000)) "$WORK/selfad.script" \
  SOLITAIRE_REMOTE_SETTINGS_URL="$SERVER/selfad.json" SOLITAIRE_SELF_AD_SERVER="$SERVER/"
expect selfad_interstitial "SelfAdWrapper ShowInterstitial"
grep -q "GET /remote_config/pic/tile_garden_portrait.png" "$WORK/server.log" || fail "the campaign picture was never fetched"

# --- the same campaign in the quit prompt (the picture is in this data folder's cache by now)
cp -r "$WORK/data_selfad_interstitial" "$WORK/data_selfad_quit"
printf 'wait 3500\nback\nwait 1000\n' >"$WORK/selfad_quit.script"
run selfad_quit $((4700 * FPS / 1000)) "$WORK/selfad_quit.script" \
  SOLITAIRE_REMOTE_SETTINGS_URL="$SERVER/selfad.json" SOLITAIRE_SELF_AD_SERVER="$SERVER/"
echo "promo_shots: screenshots in $OUT"
