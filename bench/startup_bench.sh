#!/usr/bin/env bash
# Startup time: from the start of the engine's process to the first line of game() of a
# trivial game, headless, in a temporary base directory; the median of RUNS runs (21 unless
# the environment says otherwise), printed beside the bare cost of starting SpiderMonkey and
# SDL measured the same way. The goal is a median under 150 ms.
#
# Usage: bench/startup_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# Needs the targets vardel, standard32, content, system_images, bench_startup_bare and
# bench_startup_launcher:
#   ninja -C build vardel standard32 content system_images bench_startup_bare \
#     bench_startup_launcher && bench/startup_bench.sh build
#
# bench_startup_launcher reads CLOCK_MONOTONIC just before it starts the program; the game
# writes Vardel.getTime(), which reads the same clock, as the first thing game() does; the
# bare program stamps the same clock after each piece.
set -euo pipefail

BUILD_ARGUMENT=${1:-} NEEDED="dist/vardel bench/bench_startup_launcher bench/bench_startup_bare"
. "$(dirname "$0")/engine_base.sh"
RUNS=${RUNS:-21}
GOAL_MS=150
LAUNCHER="$BUILD/bench/bench_startup_launcher"
BARE="$BUILD/bench/bench_startup_bare"

# One trivial game.
mkdir -p "$BASE/games/probe/scripts"
printf 'name=Startup probe\nscript=main.js\n' >"$BASE/games/probe/game.vgd"
cat >"$BASE/games/probe/scripts/main.js" <<'EOF'
function game() {
  var now = Vardel.getTime();
  var file = new RawFile("stamp.txt", true);
  file.write(new ByteArray(now + " engine\n"));
  file.close();
  Vardel.exit();
}
EOF

# One run first, not counted: it shows why the engine does not start, if it does not, and
# brings the files into the page cache for every run alike.
STAMP="$BASE/games/probe/other/stamp.txt"
if ! (cd "$BASE" && "$DIST/vardel" -game probe >"$BASE/first_run.txt" 2>&1) || [ ! -f "$STAMP" ]; then
  echo "the engine did not reach game(); its output:" >&2
  cat "$BASE/first_run.txt" >&2
  exit 1
fi

engine=$(cd "$BASE" && "$LAUNCHER" "$RUNS" "$STAMP" "$DIST/vardel" -game probe)
bare=$("$LAUNCHER" "$RUNS" "$BASE/bare.txt" "$BARE" "$BASE/bare.txt")

# "<label> median M min A max B" -> a table row.
row() {
  awk -v label="$1" '{ printf "  %-40s %5d ms   (%d to %d)\n", label, $3, $5, $7 }'
}
figure() { grep "^$1 " | row "$2"; }

echo "Start of the process to the first line of game(), median of $RUNS runs (min to max):"
echo "$engine" | figure engine "engine: vardel -game probe"
echo "Bare start-up pieces, measured the same way (each includes the ones above it):"
echo "$bare" | figure spidermonkey "SpiderMonkey: JS_Init, context, global"
echo "$bare" | figure +sdl_video "+ SDL_Init(SDL_INIT_VIDEO)"
echo "$bare" | figure +sdl_window "+ SDL window"
echo "$bare" | figure +sdl_renderer "+ SDL renderer"

median=$(echo "$engine" | awk '$1 == "engine" { print $3 }')
if [ "$median" -lt "$GOAL_MS" ]; then
  echo "goal met: median ${median} ms < ${GOAL_MS} ms"
else
  echo "goal missed: median ${median} ms >= ${GOAL_MS} ms"
fi
