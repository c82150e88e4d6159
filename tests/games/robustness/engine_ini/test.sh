# An "engine.ini" of binary garbage, zero bytes and megabyte lines: the engine starts, the
# good lines in it apply, and the file written back holds what a clean file of those lines
# gives (the defaults, when there are none).
# shellcheck source=../bad_input.sh
source "$SOURCE/../bad_input.sh"

# Good lines after garbage, a line of zero bytes and a megabyte line: a key name of a
# megabyte keeps its default, a megabyte of digits is the largest number, and the last line
# has no line feed.
mixed_settings() {
  garbage 3 8192
  printf '\n'
  zero_bytes 256
  printf '\n'
  megabyte_of k
  printf '\n[Audio]\nPreference=2\n[Input player 1]\nKEY_UP='
  megabyte_of K
  printf '\nKEY_DOWN=KEY_X\n[VideoCapture]\nFrameRate='
  megabyte_of 9
  printf '\n[Video]\nDriver=standard32.so'
}

# The same good lines alone.
clean_settings() {
  printf '[Audio]\nPreference=2\n[Input player 1]\nKEY_DOWN=KEY_X\n'
  printf '[VideoCapture]\nFrameRate=2147483647\n[Video]\nDriver=standard32.so\n'
}

prepare_base() {
  mixed_settings >"$BASE/engine.ini"
}

# Runs the game with "engine.ini" made by $1 ("none": no file) and keeps what the engine
# wrote back in $BASE/$2.
run_with_settings() {
  if [ "$1" == none ]; then rm -f "$BASE/engine.ini"; else $1 >"$BASE/engine.ini"; fi
  rm -f "$VERDICT"
  run_engine -game "$NAME" || return 1
  expect_exit 0 || { fail "engine.ini: $1"; return 1; }
  [ "$(tail -n 1 "$VERDICT" 2>/dev/null)" == pass ] || { fail "engine.ini: $1: no pass"; return 1; }
  cp "$BASE/engine.ini" "$BASE/$2"
}

same_settings() {
  cmp -s "$BASE/$1" "$BASE/$2" ||
    { diff "$BASE/$1" "$BASE/$2" >&2; fail "engine.ini written from $3 differs"; }
}

check_run() {
  cp "$BASE/engine.ini" "$BASE/mixed.out"
  run_with_settings clean_settings clean.out || return 1
  same_settings clean.out mixed.out "garbage with good lines" || return 1
  run_with_settings none defaults.out || return 1
  local settings
  for settings in "garbage 4 8192" "zero_bytes 4096" "megabyte_of x"; do
    run_with_settings "$settings" bad.out || return 1
    same_settings defaults.out bad.out "$settings" || return 1
  done
}
