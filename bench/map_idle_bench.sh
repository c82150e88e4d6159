#!/usr/bin/env bash
# The processor time of a still map at 60 frames per second for ten seconds, headless: the
# map engine's loop beside the fastest equivalent a game could pick for the same picture (one
# grabbed image blitted and presented through the frame clock), both in one program through
# the engine's real presentation, then the engine itself running a game that shows such a map
# at 640 x 480 and at 320 x 240: first the whole process, start and end included, then without
# them (less a run of the same game that leaves the map after its first frame). Goal: under 5 %
# of one core.
#
# Usage: bench/map_idle_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# DURATION and RATE in the environment change the 10 seconds and the 60 frames per second.
# Needs the targets vardel, standard32, content, system_images and bench_map_idle_bench:
#   ninja -C build vardel standard32 content system_images bench_map_idle_bench &&
#     bench/map_idle_bench.sh build
set -euo pipefail

BUILD_ARGUMENT=${1:-} NEEDED="dist/vardel bench/bench_map_idle_bench"
. "$(dirname "$0")/engine_base.sh"
SECONDS_RUN=${DURATION:-10}
RATE=${RATE:-60}

# One game showing a still map of 4 layers of 64 x 64 tiles of 16 x 16 (opaque ground, then
# layers that are mostly transparent with half-transparent tiles in 1 of 4, 8 and 16 cells).
GAME="$BASE/games/still"
mkdir -p "$GAME/scripts"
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
# main.js shows the map for the whole run, first.js leaves it after the first frame.
cat >"$GAME/scripts/main.js" <<SCRIPT
var end = 0;
function game() {
  end = Vardel.getTime() + $SECONDS_RUN * 1000;
  SetUpdateScript("if (Vardel.getTime() >= end) ExitMapEngine();");
  MapEngine("still.rmp", $RATE);
}
SCRIPT
cat >"$GAME/scripts/first.js" <<SCRIPT
function game() {
  SetUpdateScript("ExitMapEngine();");
  MapEngine("still.rmp", $RATE);
}
SCRIPT

(cd "$BASE" && "$BUILD/bench/bench_map_idle_bench" "$SECONDS_RUN" "$RATE")

# ShowStill SCRIPT WIDTH HEIGHT: the engine's CPU seconds running the still game with
# SCRIPT.js at that screen size.
ShowStill() {
  printf 'name=Still map\nscript=%s.js\nscreen_width=%s\nscreen_height=%s\n' "$1" "$2" "$3" \
    >"$GAME/game.vgd"
  EngineSeconds still
}

# The engine itself, at two screen sizes.
for size in "640 480" "320 240"; do
  read -r width height <<<"$size"
  main_cpu=$(ShowStill main "$width" "$height")
  first_cpu=$(ShowStill first "$width" "$height")
  PrintShare "$main_cpu" "$SECONDS_RUN" "the engine running a game with such a map, $width x $height"
  PrintShare "$(awk -v a="$main_cpu" -v b="$first_cpu" 'BEGIN { print a - b }')" "$SECONDS_RUN" \
    "  the same without its start and end"
done
