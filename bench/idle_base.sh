# Sourced by the benchmarks that time a waiting engine (frame_clock_bench.sh,
# map_idle_bench.sh) with the name of their benchmark program: reads the build folder from
# the first argument, DURATION and RATE from the environment, checks that the targets are
# built, and makes a temporary base directory with the build's system folder and silent
# audio, removed at exit. Gives REPO, BUILD, DIST, BENCH, BASE, SECONDS_RUN and RATE, and
# EngineProcessorTime, which runs the engine on a game of BASE and prints its time.
REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${BUILD_ARGUMENT:-$REPO/build}" && pwd)
SECONDS_RUN=${DURATION:-10}
RATE=${RATE:-60}
DIST="$BUILD/dist"
BENCH="$BUILD/bench/$BENCH_PROGRAM"

for needed in "$DIST/vardel" "$DIST/system/video/standard32.so" "$DIST/system/system.ini" \
              "$BENCH"; do
  [ -e "$needed" ] || { echo "missing $needed: build the benchmark's targets first" >&2; exit 1; }
done

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-idle.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK
mkdir -p "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"

# EngineProcessorTime GAME LABEL: user and system time of the whole process running GAME,
# start and end included, printed beside LABEL.
EngineProcessorTime() {
  local times user system
  TIMEFORMAT='%U %S'
  times=$( { time (cd "$BASE" && "$DIST/vardel" -game "$1" >"$BASE/engine.txt" 2>&1); } 2>&1 )
  read -r user system <<<"$times"
  awk -v user="$user" -v sys="$system" -v seconds="$SECONDS_RUN" -v label="$2" 'BEGIN {
    cpu = user + sys
    printf "%-52s %8.3f s %9.1f %%\n", label, cpu, 100 * cpu / seconds
  }'
}
