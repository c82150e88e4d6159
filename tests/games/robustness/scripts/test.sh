# Scripts of binary garbage, zero bytes and megabyte lines: text after a zero byte is not
# read, a megabyte line is read whole, and a bad script is a script error on the error
# screen (dismissed by playback.txt) after which the run ends with exit code 0.
# shellcheck source=../bad_input.sh
source "$SOURCE/../bad_input.sh"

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

check_run() {
  local nl=$'\n'
  # main script | message
  local cases=(
    "garbage_script|Script error in 'scripts/main.js', line: "
    "evaluates_garbage|Script error in 'garbage.js', line: "
    "unterminated_megabyte_line|Script error in 'scripts/main.js', line: 1${nl}${nl}"
    "only_zero_bytes|Script error in '(no filename)', line: 1${nl}${nl}ReferenceError: game is not defined"
    "zero_byte_first|ReferenceError: game is not defined"
  )
  local entry script message
  for entry in "${cases[@]}"; do
    script=${entry%%|*}
    message=${entry#*|}
    $script >"$SCRIPTS/main.js.new"
    mv "$SCRIPTS/main.js.new" "$SCRIPTS/main.js"
    run_engine -game "$NAME" || return 1
    expect_exit 0 || { fail "main script: $script"; return 1; }
    expect_output "$message" || { fail "main script: $script"; return 1; }
  done
}
