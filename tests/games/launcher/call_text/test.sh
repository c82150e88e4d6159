# The parameter string becomes the text between the brackets of the game() call.
ARGS=(-game "$NAME" -parameters 1,2)
NO_VERDICT=1

expect_arguments() {
  local actual
  actual=$(cat "$GAME/other/arguments.txt" 2>/dev/null)
  [ "$actual" == "$1" ] || fail "$2: game() got '${actual//$'\n'/ }', expected '${1//$'\n'/ }'"
}

check_run() {
  expect_arguments $'count:2\nnumber:1\nnumber:2' "-parameters 1,2" || return 1
  # Expected arguments | the command line, its arguments separated by ";".
  local cases=(
    $'count:0|-game;NAME;-parameters=1,2'
    $'count:0|-game;NAME;-parameters'
    $'count:1\nnumber:5|-parameters;5;-game;NAME'
    $'count:1\nnumber:3|-game;NAME;-parameters;3;-parameters;7'
    $'count:1\nstring:a b|-game;NAME;-parameters;\'a b\''
  )
  local entry expected args
  for entry in "${cases[@]}"; do
    expected=${entry%%|*}
    IFS=';' read -r -a args <<<"${entry#*|}"
    args=("${args[@]/#NAME/$NAME}")
    rm -f "$GAME/other/arguments.txt"
    run_engine "${args[@]}" || return 1
    expect_exit 0 || return 1
    expect_arguments "$expected" "${args[*]}" || return 1
  done

  # Double quotes become backslash-quote pairs outside any string literal: a script error
  # on the error screen, reported for the call text, which has no file name.
  rm -f "$GAME/other/arguments.txt"
  run_engine -game "$NAME" -parameters '"word"' || return 1
  expect_exit 0 || return 1
  expect_output "Script error in '(no filename)'" || return 1
  [ ! -e "$GAME/other/arguments.txt" ] || fail "game() ran with quoted parameters"
}
