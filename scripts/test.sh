#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (unit tests and test games), headless.
# With --sanitize as the first argument: the same in the sanitizer build, build-sanitize/.
# Other arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
mode=()
if [ "${1:-}" = --sanitize ]; then
  shift
  build="$root/build-sanitize"
  mode=(--sanitize)
fi
bash "$root/scripts/build.sh" "${mode[@]}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
