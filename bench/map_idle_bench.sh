#!/usr/bin/env bash
# The processor time of a still map at 60 frames per second for ten seconds, headless: the
# map engine's loop beside the fastest equivalent a game could pick for the same picture (one
# grabbed image blitted and presented through the frame clock), both in one program through
# the engine's real presentation, then the engine itself running a game that shows such a map
# at 640 x 480 and at 320 x 240 (start and end of the process included). Goal: under 5 % of
# one core.
#
# Usage: bench/map_idle_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# DURATION and RATE in the environment change the 10 seconds and the 60 frames per second.
# Needs the targets vardel, standard32, content, system_images and bench_map_idle_bench:
#   ninja -C build vardel standard32 content system_images bench_map_idle_bench &&
#     bench/map_idle_bench.sh build
set -euo pipefail

REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
SECONDS_RUN=${DURATION:-10}
RATE=${RATE:-60}
DIST="$BUILD/dist"
BENCH="$BUILD/bench/bench_map_idle_bench"

for needed in "$DIST/vardel" "$DIST/system/video/standard32.so" "$DIST/system/system.ini" \
              "$BENCH"; do
  [ -e "$needed" ] || { echo "missing $needed: build the benchmark's targets first" >&2; exit 1; }
done

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-map-idle.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK

# The base directory: the build's system folder, silent audio, one game showing a still map
# of 4 layers of 64 x 64 tiles of 16 x 16 (opaque ground, then layers that are mostly
# transparent with half-transparent tiles in 1 of 4, 8 and 16 cells).
GAME="$BASE/games/still"
mkdir -p "$GAME/scripts" "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"
python3 - "$BASE/still.json" <<'PYTHON'
import json, sys
tiles = [[(t * 37) % 256, (t * 11) % 256, 90, 255] for t in range(32)]
tiles += [[(t * 37) % 256, (t * 11) % 256, 200, 128] for t in range(32, 63)] + [[0, 0, 0, 0]]
layers = [{"width": 64, "height": 64, "cells": "((y * 64 + x) * 7) % 32"}]
for every in (4, 8, 16):
    cells = "32 + ((y * 64 + x) // %d) %% 31 if (y * 64 + x) %% %d == 0 else 63" % (every, every)
    layers.append({"width": 64, "height": 64, "cells": cells})
still = {"tileset": {"tileWidth": 16, "tileHeight": 16, "tiles": tiles}, "layers": layers,
         "startX": 512, "startY": 512}
json.dump({"maps": {"still.rmp": still}}, open(sys.argv[1], "w"))
PYTHON
python3 "$REPO/tests/games/lib/map_files.py" "$BASE/still.json" "$GAME/maps"
cat >"$GAME/scripts/main.js" <<SCRIPT
var end = 0;
function game() {
  end = Vardel.getTime() + $SECONDS_RUN * 1000;
  SetUpdateScript("if (Vardel.getTime() >= end) ExitMapEngine();");
  MapEngine("still.rmp", $RATE);
}
SCRIPT

(cd "$BASE" && "$BENCH" "$SECONDS_RUN" "$RATE")

# The engine itself: user and system time of the whole process, start and end included.
TIMEFORMAT='%U %S'
for size in "640 480" "320 240"; do
  read -r width height <<<"$size"
  printf 'name=Still map\nscript=main.js\nscreen_width=%s\nscreen_height=%s\n' "$width" "$height" \
    >"$GAME/game.vgd"
  times=$( { time (cd "$BASE" && "$DIST/vardel" -game still >"$BASE/engine.txt" 2>&1); } 2>&1 )
  read -r user system <<<"$times"
  awk -v user="$user" -v sys="$system" -v seconds="$SECONDS_RUN" -v size="$width x $height" 'BEGIN {
    cpu = user + sys
    printf "%-52s %8.3f s %9.1f %%\n", "the engine running a game with such a map, " size, cpu,
           100 * cpu / seconds
  }'
done
