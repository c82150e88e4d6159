# A manifest "game.vgd" of binary garbage, zero bytes and megabyte lines: the good lines in it
# are read, and a manifest without any gives the documented results (no crash, no hang).
# shellcheck source=../bad_input.sh
source "$SOURCE/../bad_input.sh"
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

ARGS=(-game "$NAME" -parameters 200,100,1048576)

# The lines a runnable manifest ends with; the last one has no line feed. "[]" goes back to
# the unnamed section, wherever a "[" in the garbage before it left the reader.
good_tail() {
  printf '\n[]\nname=Robust manifest\nscript=main.js\nauthor=Last line'
}

# Good lines before, between and after garbage, a line of zero bytes, a megabyte value and a
# megabyte line without "=".
mixed_manifest() {
  printf 'screen_width=200\n'
  garbage 1 8192
  printf '\n'
  zero_bytes 256
  printf '\ndescription='
  megabyte_of d
  printf '\n'
  megabyte_of k
  printf '\nscreen_height=100'
  good_tail
}

prepare_base() {
  mixed_manifest >"$GAME/game.vgd"
}

# Screen sizes of a megabyte of digits: the most negative is no size (the default), the
# largest one is more than the driver can show.
negative_sizes() {
  printf 'screen_width=-'
  megabyte_of 9
  printf '\nscreen_height='
  megabyte_of ' '
  printf '\ndescription=short'
  good_tail
}
huge_sizes() {
  printf 'screen_width='
  megabyte_of 9
  printf '\nscreen_height='
  megabyte_of 9
  good_tail
}

# A main script name of a megabyte, no file name the host can open.
megabyte_script_name() {
  printf 'name=Robust manifest\nscript='
  megabyte_of s
}

nl=$'\n'
no_script="No game script set.  Choose one from the editor."
no_mode="Could not switch resolutions.  Try configuring${nl}Vardel to run in a window (non-fullscreen.)"
# Manifest | exit code | message.
ERROR_CASES=(
  "garbage 2 8192|0|$no_script"
  "zero_bytes 4096|0|$no_script"
  "megabyte_of x|0|$no_script"
  "megabyte_script_name|0|Could not load file 'scripts/sss"
  "negative_sizes|0"
  "huge_sizes|1|$no_mode"
)

# Negative sizes leave a runnable game, whose game() gets these parameters and must pass.
parameters_of() {
  [ "$1" != negative_sizes ] || echo 320,240,5
}

# The manifest becomes what the generator $1 writes.
run_error_case() {
  $1 >"$GAME/game.vgd"
  rm -f "$VERDICT"
  run_engine -game "$NAME" -parameters "$(parameters_of "$1")"
}

expect_verdict() {
  [ -z "$(parameters_of "$1")" ] || [ "$(tail -n 1 "$VERDICT" 2>/dev/null)" == pass ] ||
    { cat "$VERDICT" >&2; fail "game() did not pass"; }
}

check_run() {
  check_error_cases expect_verdict
}
