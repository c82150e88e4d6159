# Failures of the start sequence and the launcher: each case breaks a fresh copy of the base
# directory and expects its message and exit code. Start steps end with 0, the launcher's
# fatal errors with 1.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

prepare_base() {
  mkdir -p "$BASE/template"
  cp -r "$BASE/system" "$BASE/games" "$BASE/common" "$BASE/engine.ini" "$BASE/template/"
}

set_driver() {
  printf '[Audio]\nPreference=2\n\n[Video]\nDriver=%s\n' "$1" >"$CASE/engine.ini"
}

# A configuration tool that writes `$1` as the driver name.
fake_configuration_tool() {
  printf '#!/bin/sh\nprintf "[Audio]\\nPreference=2\\n\\n[Video]\\nDriver=%s\\n" > engine.ini\n' \
    "$1" >"$CASE/config"
  chmod +x "$CASE/config"
}

case_no_system() { rm -r "$CASE/system"; }
case_no_system_scripts() { rm -r "$CASE/system/scripts"; }
case_no_system_ini() { rm "$CASE/system/system.ini"; }
case_no_up_arrow() { rm "$CASE/system/uparrow.png"; }
# A PNG of 142 bytes whose header claims 16384 x 16384 pixels.
case_huge_claim_up_arrow() {
  cp "$SOURCE/../../../unit/graphics/fixtures/malformed/huge_claim.png" "$CASE/system/uparrow.png"
}
case_no_games() { rm -r "$CASE/games"; }
case_broken_package() { printf 'PK' >"$CASE/broken.vkg"; }
case_missing_driver() { set_driver missing.so; }
case_driver_without_entry_points() {
  local library
  library=$(ldconfig -p | awk '/libz\.so\.1 /{ print $NF; exit }')
  cp "$library" "$CASE/system/video/zlib.so"
  set_driver zlib.so
}
case_bad_audio() { printf '[Audio]\nPreference=7\n\n[Video]\nDriver=standard32.so\n' >"$CASE/engine.ini"; }
case_no_configuration_tool() { set_driver ""; }
case_tool_writes_nothing() { set_driver ""; fake_configuration_tool ""; }
case_tool_configures() { set_driver ""; fake_configuration_tool standard32.so; }

# Runs the engine with the arguments after $1 in a fresh copy of the base directory broken by
# case_$1 ("none" breaks nothing).
run_in_case() {
  local name=$1 status=0
  shift
  CASE="$BASE/case"
  rm -rf "$CASE"
  cp -r "$BASE/template" "$CASE"
  [ "$name" == none ] || "case_$name"
  VARDEL_DIRECTORY="$CASE" run_engine "$@" || status=1
  return $status
}

nl=$'\n'
# Breaking step and arguments | exit code | message
ERROR_CASES=(
  # The video driver lives in system/video/, so without a system folder the start already
  # fails at the driver.
  "no_system -game $NAME|0|Error: Could not initialize video subsystem"
  "no_system_scripts -game $NAME|1|System scripts directory not found"
  "no_system_ini -game $NAME|1|Unable to open system.ini"
  "no_up_arrow -game $NAME|1|Error: Could not load system up arrow: 'uparrow.png'"
  "huge_claim_up_arrow -game $NAME|1|Error: Could not load system up arrow: 'uparrow.png'"
  "no_games -game $NAME|1|Could not enter 'games' directory"
  "no_games -game missing|1|Could not enter 'games' directory"
  "none -game missing|1|Could not open game...${nl}'missing'"
  "broken_package -package broken.vkg|1|Could not open package 'broken.vkg'"
  "missing_driver -game $NAME|0|Error: Could not initialize video subsystem"
  "driver_without_entry_points -game $NAME|0|Couldn't get all entry points"
  "bad_audio -game $NAME|0|Error: Could not initialize audio subsystem"
  "no_configuration_tool -game $NAME|0|Vardel configuration not found.${nl}Vardel will now run config.exe"
  "no_configuration_tool -game $NAME|0|Could not run config.exe"
  "tool_writes_nothing -game $NAME|0|Could not load configuration"
  "tool_configures -game $NAME|0|Game: \"$NAME\""
)

run_error_case() {
  local words
  read -r -a words <<<"$1"
  run_in_case "${words[@]}"
}

check_run() {
  check_error_cases || return 1
  # The diagnostic of a library that does not load names its path.
  run_in_case missing_driver -game "$NAME" || return 1
  expect_output "LoadLibrary() failed: '$CASE/system/video/missing.so'" || return 1
  # A configuration written by the tool is used at once.
  run_in_case tool_configures -game "$NAME" || return 1
  expect_file case/games/$NAME/other/verdict.txt
}
