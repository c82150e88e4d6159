#!/usr/bin/env bash
# The cost of Screen.flip in a game, headless, beside the bare SDL present of the same frame
# size (bench_flip_bare: SDL's software renderer, a streaming texture in the window's format,
# the frame copied in with a vector loop; it prints what it used). A small game sets no frame-rate limit and flips
# FRAMES frames (3000 unless the environment says otherwise); the engine and the bare program
# take turns, RUNS times each (9 by default). Printed: the medians in microseconds per frame,
# the range, and the engine's median as a multiple of the bare one beside the goal.
#
# Two cases: a 640 x 480 game in a window of its size, and a 320 x 240 game in a window twice
# its size (the driver's settings file, system/video/standard32.ini, says Scale=2).
#
# Usage: bench/flip_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# Needs the targets vardel, standard32, content, system_images and bench_flip_bare.
set -euo pipefail

BUILD_ARGUMENT=${1:-} NEEDED="dist/vardel bench/bench_flip_bare"
. "$(dirname "$0")/engine_base.sh"
RUNS=${RUNS:-9}
FRAMES=${FRAMES:-3000}
GOAL=1.3
BARE="$BUILD/bench/bench_flip_bare"

# One game per screen size.
make_game() {  # NAME WIDTH HEIGHT
  mkdir -p "$BASE/games/$1/scripts"
  printf 'name=Flip %sx%s\nscript=main.js\nscreen_width=%s\nscreen_height=%s\n' \
    "$2" "$3" "$2" "$3" >"$BASE/games/$1/game.vgd"
  cat >"$BASE/games/$1/scripts/main.js" <<'EOF'
// Flips `frames` frames as fast as it can and writes the microseconds per flip.
function game(frames) {
  Screen.frameRate = 0;
  for (var i = 0; i < 50; ++i) Screen.flip();
  var start = Vardel.getTime();
  for (var i = 0; i < frames; ++i) Screen.flip();
  var perFlip = (Vardel.getTime() - start) * 1000 / frames;
  var file = new RawFile("flip.txt", true);
  file.write(new ByteArray(perFlip.toFixed(1) + "\n"));
  file.close();
  Vardel.exit();
}
EOF
}
make_game flip640 640 480
make_game flip320 320 240

# Microseconds per flip of one engine run.
engine_run() {  # GAME SCALE
  printf '[Video]\nScale=%s\nFilter=nearest\nFullScreen=0\n' "$2" \
    >"$BASE/system/video/standard32.ini"
  local result="$BASE/games/$1/other/flip.txt"
  rm -f "$result"
  if ! (cd "$BASE" && "$DIST/vardel" -game "$1" -parameters "$FRAMES" >"$BASE/out.txt" 2>&1) ||
     [ ! -f "$result" ]; then
    echo "the engine did not finish $1; its output:" >&2
    cat "$BASE/out.txt" >&2
    exit 1
  fi
  cat "$result"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s to %s", lo, hi }'; }

bench_case() {  # GAME WIDTH HEIGHT SCALE
  local engine=() bare=() line=""
  for ((run = 0; run < RUNS; ++run)); do
    engine+=("$(engine_run "$1" "$4")")
    line=$("$BARE" "$2" "$3" "$4" "$FRAMES")
    bare+=("${line%% *}")
  done
  local ours theirs
  ours=$(printf '%s\n' "${engine[@]}" | median)
  theirs=$(printf '%s\n' "${bare[@]}" | median)
  echo "$2 x $3 game in a $(($2 * $4)) x $(($3 * $4)) window:"
  printf '  %-32s %7.1f us   (%s)\n' "engine: Screen.flip in a game" "$ours" \
    "$(printf '%s\n' "${engine[@]}" | range)"
  printf '  %-32s %7.1f us   (%s)\n' "bare SDL present" "$theirs" \
    "$(printf '%s\n' "${bare[@]}" | range)"
  echo "    (${line#* })"
  awk -v ours="$ours" -v theirs="$theirs" -v goal="$GOAL" 'BEGIN {
    ratio = ours / theirs
    printf "  engine / bare = x%.2f, goal at most x%.2f: %s\n", ratio, goal,
           ratio <= goal ? "met" : "MISSED" }'
}

echo "Microseconds per frame, median of $RUNS runs of $FRAMES frames each (min to max):"
bench_case flip640 640 480 1
bench_case flip320 320 240 2
