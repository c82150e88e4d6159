# Sourced by the benchmark scripts that run the engine headless on a base directory of their
# own. Before it is sourced, BUILD_ARGUMENT holds the script's build-folder argument (empty for
# build/ beside bench/) and NEEDED the programs the benchmark runs, relative to the build
# folder. It checks that they and the video driver are built and gives REPO, BUILD, DIST and
# BASE: a temporary base directory with the build's system folder, silent audio and an empty
# common/, removed at exit.
REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${BUILD_ARGUMENT:-$REPO/build}" && pwd)
DIST="$BUILD/dist"

for needed in $NEEDED dist/system/video/standard32.so dist/system/system.ini; do
  [ -e "$BUILD/$needed" ] ||
    { echo "missing $BUILD/$needed: build the benchmark's targets first" >&2; exit 1; }
done

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-bench.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK
mkdir -p "$BASE/games" "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"

# EngineSeconds GAME: the user and system time of the whole engine process running GAME (start
# and end included), in seconds.
EngineSeconds() {
  local times user system
  TIMEFORMAT='%U %S'
  times=$( { time (cd "$BASE" && "$DIST/vardel" -game "$1" >"$BASE/engine.txt" 2>&1); } 2>&1 )
  read -r user system <<<"$times"
  awk -v user="$user" -v sys="$system" 'BEGIN { printf "%.3f\n", user + sys }'
}

# PrintShare CPU SECONDS LABEL: CPU seconds printed beside LABEL as a share of SECONDS.
PrintShare() {
  awk -v cpu="$1" -v seconds="$2" -v label="$3" \
    'BEGIN { printf "%-52s %8.3f s %9.1f %%\n", label, cpu, 100 * cpu / seconds }'
}

# EngineProcessorTime GAME SECONDS LABEL: EngineSeconds of GAME printed beside LABEL as a share
# of SECONDS.
EngineProcessorTime() {
  PrintShare "$(EngineSeconds "$1")" "$2" "$3"
}
