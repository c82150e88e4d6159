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

REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
SECONDS_RUN=${DURATION:-10}
RATE=${RATE:-60}
DIST="$BUILD/dist"
BENCH="$BUILD/bench/bench_frame_clock_bench"

for needed in "$DIST/vardel" "$DIST/system/video/standard32.so" "$DIST/system/system.ini" \
              "$BENCH"; do
  [ -e "$needed" ] || { echo "missing $needed: build the benchmark's targets first" >&2; exit 1; }
done

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-frame-clock.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK

# The base directory: the build's system folder, silent audio, one game that flips.
mkdir -p "$BASE/games/flip/scripts" "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"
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

(cd "$BASE" && "$BENCH" "$SECONDS_RUN" "$RATE")

# The engine itself: user and system time of the whole process, start and end included.
TIMEFORMAT='%U %S'
times=$( { time (cd "$BASE" && "$DIST/vardel" -game flip >"$BASE/engine.txt" 2>&1); } 2>&1 )
read -r user system <<<"$times"
awk -v user="$user" -v sys="$system" -v seconds="$SECONDS_RUN" 'BEGIN {
  cpu = user + sys
  printf "%-44s %8.3f s %9.1f %%\n", "the engine running such a game (frame clock)", cpu,
         100 * cpu / seconds
}'
