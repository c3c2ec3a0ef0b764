#!/usr/bin/env bash
# Usage: check_layers_test.sh path/to/check_layers
# Builds a small tree that keeps the layer order, checks that it passes, then breaks it one
# way at a time and checks that each break fails with its own message.
set -uo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

tree() {
  rm -rf "$root/t"
  mkdir -p "$root/t"/engine/core "$root/t"/game/{foundation,framework,solitaire,player,screens}
  echo '#include "engine/core/Node.h"' >"$root/t/engine/core/Log.h"
  echo '#include "game/foundation/Singleton.h"' >"$root/t/game/solitaire/Rule.cpp"
  echo '#include "game/solitaire/Rule.h"' >"$root/t/game/player/Stats.cpp"
  printf '#include "game/player/Stats.h"\n#include "game/framework/View.h"\n' >"$root/t/game/screens/Game.cpp"
  echo 'solitaire_library(game_player DEPS game_foundation game_solitaire)' >"$root/t/game/player/CMakeLists.txt"
}

expect() {  # expect <pass|fail> <what> [text the output must hold]
  local out rc
  out=$("$check" "$root/t" 2>&1)
  rc=$?
  if [ "$1" = pass ] && [ $rc -ne 0 ]; then
    echo "FAILED: $2 should pass:"; echo "$out"; failures=$((failures + 1))
  elif [ "$1" = fail ] && { [ $rc -eq 0 ] || ! grep -qF "$3" <<<"$out"; }; then
    echo "FAILED: $2 should fail with \"$3\":"; echo "$out"; failures=$((failures + 1))
  fi
}

tree
expect pass "a tree in order"

tree
echo '#include "game/screens/Game.h"' >>"$root/t/game/solitaire/Rule.cpp"
expect fail "an include upwards" "game/solitaire (layer 3) must not include game/screens (layer 7)"

tree
echo '#  include "game/player/Stats.h"' >>"$root/t/game/solitaire/Rule.cpp"
expect fail "an include upwards, spaced" "must not include game/player"

tree
echo '#include "game/audio/Sound.h"' >>"$root/t/game/solitaire/Rule.cpp"
mkdir -p "$root/t/game/themes" && echo '#include "game/audio/Sound.h"' >"$root/t/game/themes/Pool.cpp"
mkdir -p "$root/t/game/audio"
expect fail "an include within one layer" "game/themes (layer 2) must not include game/audio (layer 2)"

tree
echo '#include "game/foundation/QBLog.h"' >>"$root/t/engine/core/Log.h"
expect fail "engine including game" "engine/ must not include game/"

tree
echo 'solitaire_library(game_solitaire DEPS game_foundation game_player)' >"$root/t/game/solitaire/CMakeLists.txt"
expect fail "a link upwards" "game_solitaire (layer 3) must not link game_player (layer 4)"

tree
mkdir -p "$root/t/game/cloud"
expect fail "a folder without a layer" "game/cloud has no layer"

[ $failures -eq 0 ] && echo "check_layers: every small tree judged right"
exit $((failures > 0))
