#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), runs each over its seed inputs, then fuzzes each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# With target names, only those run (script_api_fuzz, image_fuzz ...).
# Findings are written to build-fuzz/artifacts/; the grown corpora stay in build-fuzz/corpus/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
only=("$@")
build="$root/build-fuzz"
fixtures="$root/tests/unit/files/fixtures"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARDEL_FUZZ=ON -DVARDEL_TESTS=OFF -DVARDEL_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null

# Each target: its name, the longest input it is given, its memory limits in MiB (the whole
# process, and one allocation), and its seed folders. The image target decodes up to the
# engine's own limit of 2^28 pixels (1 GiB of RGBA): one image of that size fits, a second
# copy or a larger allocation is a finding.
images="$root/tests/unit/graphics/fixtures"
targets=(
  "config_file_fuzz 4096 2048 2048 $fixtures/config"
  "package_fuzz 65536 2048 2048 $fixtures/malformed $build/seeds/package_fuzz"
  "image_fuzz 65536 2600 1100 $images/images $images/malformed"
  "map_fuzz 65536 2048 2048 $build/seeds/map_fuzz"
  "tileset_fuzz 65536 2048 2048 $build/seeds/tileset_fuzz"
  "script_api_fuzz 4096 3072 1100 $build/seeds/script_api_fuzz"
)
# The script-API target's reports go to standard output, which it closes; its driver prints
# every call on standard error with VARDEL_FUZZ_TRACE=1 (when a finding is run again by hand).
declare -A extra_options=([script_api_fuzz]="-close_fd_mask=1")
if [ ${#only[@]} -gt 0 ]; then
  selected=()
  for target in "${targets[@]}"; do
    for name in "${only[@]}"; do
      [ "${target%% *}" = "$name" ] && selected+=("$target")
    done
  done
  [ ${#selected[@]} -gt 0 ] || { echo "fuzz.sh: no target named ${only[*]}"; exit 1; }
  targets=("${selected[@]}")
fi
names=()
for target in "${targets[@]}"; do
  names+=("${target%% *}")
done
ninja -C "$build" -j 6 "${names[@]}" vkgpack map_fuzz_seeds

# Well-formed packages made by the package writer join the hand-made damaged ones.
mkdir -p "$build/seeds/package_fuzz"
"$build/vkgpack" "$fixtures/config" "$build/seeds/package_fuzz/config.vkg" >/dev/null
"$build/vkgpack" "$fixtures" "$build/seeds/package_fuzz/fixtures.vkg" >/dev/null
# Small well-formed maps and tilesets seed the map and tileset targets.
mkdir -p "$build/seeds/map_fuzz" "$build/seeds/tileset_fuzz"
"$build/fuzz/map_fuzz_seeds" "$build/seeds/map_fuzz" "$build/seeds/tileset_fuzz"
# The script-API target reads its input as a stream of choices: a few fixed random streams.
mkdir -p "$build/seeds/script_api_fuzz"
python3 - "$build/seeds/script_api_fuzz" <<'SEEDS'
import random, sys
for seed in range(8):
    stream = random.Random(seed)
    with open("%s/stream%d" % (sys.argv[1], seed), "wb") as out:
        out.write(bytes(stream.randrange(256) for _ in range(64 << (seed % 5))))
SEEDS

# The targets write their inputs to temporary files: keep those in memory where possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

for target in "${targets[@]}"; do
  read -r name max_len rss_limit malloc_limit seeds <<<"$target"
  binary="$build/fuzz/$name"
  read -r -a seed_folders <<<"$seeds"
  mkdir -p "$build/corpus/$name" "$build/artifacts"

  echo "fuzz.sh: $name: seed inputs"
  mapfile -t seed_files < <(find "${seed_folders[@]}" -type f | sort)
  read -r -a options <<<"${extra_options[$name]:-}"
  "$binary" -rss_limit_mb="$rss_limit" -malloc_limit_mb="$malloc_limit" "${options[@]}" \
    "${seed_files[@]}" \
    >"$build/artifacts/$name-seeds.log" 2>&1 ||
    { tail -n 40 "$build/artifacts/$name-seeds.log"; exit 1; }

  echo "fuzz.sh: $name: fuzzing for $seconds seconds"
  "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb="$rss_limit" -malloc_limit_mb="$malloc_limit" "${options[@]}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "${seed_folders[@]}" >"$build/artifacts/$name.log" 2>&1 ||
    { tail -n 60 "$build/artifacts/$name.log"; echo "fuzz.sh: $name found a fault"; exit 1; }
  grep -E '^#[0-9]+[[:space:]]+DONE' "$build/artifacts/$name.log" || true
done
echo "fuzz.sh: all targets ran clean"
