#!/usr/bin/env bash
# Configures and builds Vardel into build/ (the runnable base directory is build/dist).
# With --sanitize: the sanitizer build instead (AddressSanitizer and UndefinedBehaviorSanitizer,
# no benchmarks), into build-sanitize/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
options=()
if [ "${1:-}" = --sanitize ]; then
  build="$root/build-sanitize"
  options=(-DVARDEL_SANITIZE=ON -DVARDEL_BENCH=OFF)
fi
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build"
