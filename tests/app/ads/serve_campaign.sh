#!/usr/bin/env bash
# Runs one command with the house campaigns served from 127.0.0.1, as the maker's asset server
# would: remote_config/conf/normal.conf (campaign.conf) with the campaign's icon and portrait
# picture rasterised from their SVG. The game finds the server through SOLITAIRE_SELF_AD_SERVER.
# Passes when the command passes and the game fetched the campaign's picture.
# Usage: serve_campaign.sh SVG_SHEET_TOOL -- COMMAND...
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TOOL="$1"
shift
[ "${1:-}" = "--" ] && shift
SITE="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true
  rm -rf "$SITE"
}
trap cleanup EXIT

mkdir -p "$SITE/remote_config/conf" "$SITE/remote_config/icon" "$SITE/remote_config/pic"
cp "$HERE/campaign.conf" "$SITE/remote_config/conf/normal.conf"
"$TOOL" sheet "$SITE/remote_config/pic/tile_garden_portrait.png" 600 900 1 "$HERE/campaign_picture.svg" >/dev/null
"$TOOL" sheet "$SITE/remote_config/icon/tile_garden.png" 128 128 1 "$HERE/campaign_icon.svg" >/dev/null

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE" >"$SITE/server.log" 2>&1 &
SERVER_PID=$!
python3 - "http://127.0.0.1:$PORT/remote_config/conf/normal.conf" <<'PY'
import sys, time, urllib.request
for _ in range(50):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1)
        sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit("serve_campaign: the local asset server did not answer")
PY

SOLITAIRE_SELF_AD_SERVER="http://127.0.0.1:$PORT/" "$@"
grep -q "GET /remote_config/pic/tile_garden_portrait.png" "$SITE/server.log" ||
  { echo "serve_campaign: the campaign's picture was never fetched" >&2; exit 1; }
