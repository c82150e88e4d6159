#!/usr/bin/env bash
# The processor time of a game that flips at 60 frames per second for ten seconds, headless:
# the frame clock of Screen.flip beside the limiter the engine had before it (a copy kept in
# the benchmark as the reference, which slept one millisecond at a time and looked at the
# clock after each), both in one program through the engine's real presentation, then the
# engine itself running such a game.
#
# Usage: bench/frame_clock_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# DURATION and RATE in the environment change the 10 seconds and the 60 frames per second.
# Needs the targets vardel, standard32, content, system_images and bench_frame_clock_bench:
#   ninja -C build vardel standard32 content system_images bench_frame_clock_bench &&
#     bench/frame_clock_bench.sh build
set -euo pipefail

BUILD_ARGUMENT=${1:-} NEEDED="dist/vardel bench/bench_frame_clock_bench"
. "$(dirname "$0")/engine_base.sh"
SECONDS_RUN=${DURATION:-10}
RATE=${RATE:-60}

# One game that flips.
mkdir -p "$BASE/games/flip/scripts"
printf 'name=Flip\nscript=main.js\nscreen_width=320\nscreen_height=240\n' \
  >"$BASE/games/flip/game.vgd"
cat >"$BASE/games/flip/scripts/main.js" <<SCRIPT
function game() {
  var white = new Color(255, 255, 255);
  Screen.frameRate = $RATE;
  var end = Vardel.getTime() + $SECONDS_RUN * 1000;
  while (Vardel.getTime() < end) {
    Screen.filledRectangle(0, 0, 20, 20, white);
    Screen.flip();
  }
}
SCRIPT

(cd "$BASE" && "$BUILD/bench/bench_frame_clock_bench" "$SECONDS_RUN" "$RATE")

EngineProcessorTime flip "$SECONDS_RUN" "the engine running such a game (frame clock)"
