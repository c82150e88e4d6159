#!/usr/bin/env bash
# The cost of native calls and of making script objects inside a running game: the engine
# itself (bench_native_game: the engine with three benchmark natives more), headless, runs a
# game whose script times loops of calls, the loops interleaved and repeated, while the
# interrupt timer runs and the collector works as in any game.
#
# References, measured in the same run:
#   - natives against BareNative(a, b), an addition written as a bare SpiderMonkey native (the
#     fastest native a user could write); TypedNative(a, b) is the same addition on the binder;
#   - object creation against new P(r, g, b, a) of a plain script constructor.
# Printed per case: the median nanoseconds per call over the repeats, the range, the ratio to
# its reference, and the ratio with the cost of an empty loop taken off both (the stricter
# one), beside the goal where there is one.
#
# Usage: bench/native_call_bench.sh [BUILD_DIR]   (default: build/ beside bench/)
# REPEATS in the environment sets the repeats (15). Needs the targets bench_native_game,
# standard32, content and system_images:
#   ninja -C build bench_native_game standard32 content system_images &&
#     bench/native_call_bench.sh build
set -euo pipefail

REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
REPEATS=${REPEATS:-15}
DIST="$BUILD/dist"
ENGINE="$BUILD/bench/bench_native_game"

for needed in "$ENGINE" "$DIST/system/video/standard32.so" "$DIST/system/system.ini"; do
  [ -e "$needed" ] || { echo "missing $needed: build the benchmark's targets first" >&2; exit 1; }
done

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-natives.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK

mkdir -p "$BASE/games/natives/scripts" "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"
printf 'name=Native calls\nscript=main.js\nscreen_width=320\nscreen_height=240\n' \
  >"$BASE/games/natives/game.vgd"
cp "$REPO/bench/native_call_game.js" "$BASE/games/natives/scripts/main.js"

result="$BASE/games/natives/other/natives.txt"
if ! (cd "$BASE" && "$ENGINE" -game natives -parameters "$REPEATS" >"$BASE/out.txt" 2>&1) ||
   [ ! -f "$result" ]; then
  echo "the engine did not finish the benchmark game; its output:" >&2
  cat "$BASE/out.txt" >&2
  exit 1
fi
cat "$result"
