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

BUILD_ARGUMENT=${1:-} NEEDED="bench/bench_native_game"
. "$(dirname "$0")/engine_base.sh"
REPEATS=${REPEATS:-15}
ENGINE="$BUILD/bench/bench_native_game"

mkdir -p "$BASE/games/natives/scripts"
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
