# "engine.ini" names the video driver by a plain file name of system/video/: a name that
# leads elsewhere, even to a working copy of the driver, is not loaded and the start fails.
# The configuration tool lists and accepts only what the engine loads.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

prepare_base() {
  mkdir -p "$BASE/outside" "$BASE/system/video/sub" "$BASE/system/video/folder.so"
  cp "$BASE/system/video/standard32.so" "$BASE/outside/driver.so"
  ln -s folder.so "$BASE/system/video/link.so"
  touch "$BASE/system/video/.hidden.so" "$BASE/system/video/notes.txt"
  cp "$BASE/system/video/standard32.so" "$BASE/system/video/other.so"
  cp "$DIST/config" "$BASE/config"
}

no_video="Error: Could not initialize video subsystem"
# The driver name | exit code | messages.
ERROR_CASES=(
  "../../outside/driver.so|0|Invalid video driver name: '../../outside/driver.so'|$no_video"
  "sub/../standard32.so|0|Invalid video driver name: 'sub/../standard32.so'|$no_video"
  "..|0|Invalid video driver name: '..'|$no_video"
)

run_error_case() {
  printf '[Audio]\nPreference=2\n\n[Video]\nDriver=%s\n' "$1" >"$BASE/engine.ini"
  rm -f "$VERDICT"
  run_engine -game "$NAME"
}

expect_no_game() {
  [ ! -e "$VERDICT" ] || fail "the game ran"
}

# The configuration tool: its list, and the names it accepts.
check_configuration_tool() {
  local listed
  listed=$(VARDEL_DIRECTORY="$BASE" "$BASE/config" --list) || { fail "config --list"; return 1; }
  [ "$listed" == $'other.so\nstandard32.so' ] || { fail "config --list gave: $listed"; return 1; }
  local name
  for name in ../../outside/driver.so link.so folder.so sub/../standard32.so; do
    if VARDEL_DIRECTORY="$BASE" "$BASE/config" --driver "$name" 2>/dev/null; then
      fail "config took the driver $name"
      return 1
    fi
  done
  VARDEL_DIRECTORY="$BASE" "$BASE/config" --driver other.so || { fail "config --driver other.so"; return 1; }
  grep -q '^Driver=other.so$' "$BASE/engine.ini" || fail "engine.ini does not name other.so"
}

check_run() {
  check_error_cases expect_no_game || return 1
  check_configuration_tool
}
