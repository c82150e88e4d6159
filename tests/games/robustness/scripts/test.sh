# Scripts of binary garbage, zero bytes and megabyte lines: text after a zero byte is not
# read, a megabyte line is read whole, and a bad script is a script error on the error
# screen (dismissed by playback.txt) after which the run ends with exit code 0.
# shellcheck source=../bad_input.sh
source "$SOURCE/../bad_input.sh"
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

SCRIPTS="$GAME/scripts"

# Appends a zero byte and garbage to the file $1.
zero_and_garbage_after() {
  { zero_bytes 1; printf 'zeroTail = "past the zero byte";\n'; garbage 5 4096; } >>"$1"
}

prepare_base() {
  zero_and_garbage_after "$SCRIPTS/main.js"
  printf 'var zeroTail = "read";\n' >"$SCRIPTS/zero_tail.js"
  zero_and_garbage_after "$SCRIPTS/zero_tail.js"
  { printf 'var longLine = "'; megabyte_of a; printf '";'; } >"$SCRIPTS/long_line.js"
}

garbage_script() { garbage_without_zeros 6 8192; }
evaluates_garbage() {
  garbage_without_zeros 7 8192 >"$SCRIPTS/garbage.js"
  printf 'EvaluateScript("garbage.js");\nfunction game() {}\n'
}
unterminated_megabyte_line() { printf 'var broken = "'; megabyte_of a; }
only_zero_bytes() { zero_bytes 64; }
zero_byte_first() { zero_bytes 1; cat "$SOURCE/scripts/main.js"; }

nl=$'\n'
# Main script | exit code | message.
ERROR_CASES=(
  "garbage_script|0|Script error in 'scripts/main.js', line: "
  "evaluates_garbage|0|Script error in 'garbage.js', line: "
  "unterminated_megabyte_line|0|Script error in 'scripts/main.js', line: 1${nl}${nl}"
  "only_zero_bytes|0|Script error in '(no filename)', line: 1${nl}${nl}ReferenceError: game is not defined"
  "zero_byte_first|0|ReferenceError: game is not defined"
)

# The game's main script becomes what the generator $1 writes.
run_error_case() {
  $1 >"$SCRIPTS/main.js.new"
  mv "$SCRIPTS/main.js.new" "$SCRIPTS/main.js"
  run_engine -game "$NAME"
}

check_run() {
  check_error_cases
}
