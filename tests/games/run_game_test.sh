#!/usr/bin/env bash
# Runs one test game with the real engine, headless, in a fresh base directory.
# Usage: run_game_test.sh ENGINE DIST GAME_SOURCE [VKGPACK]
# The contract for test games is in README.md beside this script.
set -uo pipefail

ENGINE=$1
DIST=$2
SOURCE=$(cd "$3" && pwd)
VKGPACK=${4:-}
LIB="$(cd "$(dirname "$0")" && pwd)/lib"
NAME=$(basename "$SOURCE")

BASE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-game-test.XXXXXX")
trap 'rm -rf "$BASE"' EXIT
GAME="$BASE/games/$NAME"
VERDICT="$GAME/other/verdict.txt"
OUT="$BASE/output.txt"
REPORTS="$BASE/sanitizer_reports.txt"
CODE=0

ARGS=(-game "$NAME")
EXPECT_EXIT=0
NO_VERDICT=0
TIMEOUT=60

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VARDEL_DIRECTORY="$BASE"
unset VARDEL_INPUT_PLAYBACK

# Helpers for test.sh.

fail() {
  echo "FAIL: $*" >&2
  return 1
}

# The output of the last run holds TEXT (which may span lines).
expect_output() {
  [[ "$(cat "$OUT")" == *"$1"* ]] || fail "the output does not hold: $1"
}

expect_no_output() {
  [[ "$(cat "$OUT")" != *"$1"* ]] || fail "the output holds: $1"
}

# PATH (absolute, or relative to the base directory) exists.
expect_file() {
  local path=$1
  [[ "$path" == /* ]] || path="$BASE/$path"
  [ -e "$path" ] || fail "missing file: $1"
}

# The last run ended with exit code N.
expect_exit() {
  [ "$CODE" -eq "$1" ] || fail "exit code $CODE, expected $1"
}

# The number of the first line of the game's scripts/SCRIPT that holds TEXT: the line an error
# report names.
line_of() {
  grep -n -F "$2" "$SOURCE/scripts/$1" | head -n 1 | cut -d: -f1
}

# A sanitizer build's findings (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer)
# in the output of the last run are kept in REPORTS: any finding fails the test, whatever the
# run's exit code, and whichever of the test's runs made it.
keep_sanitizer_reports() {
  if grep -qE '^==[0-9]+==ERROR: [A-Za-z]+Sanitizer|^[^ ]+:[0-9]+:[0-9]+: runtime error: ' "$OUT"
  then
    cat "$OUT" >>"$REPORTS"
  fi
}

# Runs the engine once more with these arguments (the base directory is $VARDEL_DIRECTORY);
# sets CODE and rewrites OUT. Every run is bounded by TIMEOUT seconds.
run_engine() {
  (cd "$BASE" && timeout -k 5 "$TIMEOUT" stdbuf -oL -eL "$ENGINE" "$@") >"$OUT" 2>&1
  CODE=$?
  keep_sanitizer_reports
  if [ "$CODE" -eq 124 ] || [ "$CODE" -eq 137 ]; then
    fail "the engine did not end within $TIMEOUT seconds"
  fi
  return 0
}

# Makes a package of a game folder with the package writer.
make_package() {
  [ -n "$VKGPACK" ] || { fail "no package writer given to the runner"; return 1; }
  "$VKGPACK" "$1" "$2" >/dev/null || fail "vkgpack could not pack $1"
}

show_output() {
  echo "--- engine output (exit code $CODE) ---" >&2
  cat "$OUT" >&2
  echo "---" >&2
}

# The base directory: the build's system folder with the test helpers, the game, silent audio.
mkdir -p "$BASE/games" "$BASE/common"
cp -r "$DIST/system" "$BASE/system"
cp "$LIB"/*.js "$BASE/system/scripts/" 2>/dev/null
cp -r "$SOURCE" "$GAME"
rm -f "$GAME/test.sh" "$GAME/playback.txt"
printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n' >"$BASE/engine.ini"

if [ -f "$SOURCE/test.sh" ]; then
  # shellcheck source=/dev/null
  source "$SOURCE/test.sh"
fi
if declare -F prepare_base >/dev/null; then
  prepare_base || { echo "FAIL: prepare_base" >&2; exit 1; }
fi
if [ -f "$SOURCE/playback.txt" ]; then
  export VARDEL_INPUT_PLAYBACK="$SOURCE/playback.txt"
fi

status=0
run_engine "${ARGS[@]}" || status=1
if [ "$status" -eq 0 ] && [ "$CODE" -ne "$EXPECT_EXIT" ]; then
  fail "exit code $CODE, expected $EXPECT_EXIT"
  status=1
fi
if [ "$status" -eq 0 ] && [ "$NO_VERDICT" != 1 ]; then
  if [ ! -f "$VERDICT" ]; then
    fail "no verdict was written (${VERDICT#"$BASE"/})"
    status=1
  elif [ "$(tail -n 1 "$VERDICT")" != pass ]; then
    cat "$VERDICT" >&2
    status=1
  fi
fi
if [ "$status" -eq 0 ] && declare -F check_run >/dev/null; then
  check_run || status=1
fi
if [ -f "$REPORTS" ]; then
  echo "FAIL: the sanitizer reported a finding; the output of the run:" >&2
  cat "$REPORTS" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  show_output
  exit 1
fi
echo "pass: $NAME"
