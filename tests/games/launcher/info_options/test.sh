# "-version" and "-help" print their text exactly, stop looking at the arguments and start no
# game.
ARGS=(-version)
NO_VERDICT=1

VERSION_TEXT='vardel engine v1.13 [Jan  5 2008]
'
HELP_TEXT='engine.exe -benchmark
engine.exe -game "game_folder"
engine.exe -game "game_folder" -parameters="..."
engine.exe -package "game_package.vkg"
engine.exe -version
engine.exe -help
'

# The whole output of the last run is exactly $1.
expect_exact_output() {
  local actual
  actual=$(cat "$OUT"; echo x)
  [ "${actual%x}" == "$1" ] || fail "unexpected output for: $2"
}

check_run() {
  expect_exact_output "$VERSION_TEXT" "-version" || return 1
  local cases=(
    "$VERSION_TEXT|-version -game $NAME"
    "$VERSION_TEXT|-version -help"
    "$HELP_TEXT|-help"
    "$HELP_TEXT|-help -version -game $NAME"
  )
  local entry expected args
  for entry in "${cases[@]}"; do
    expected=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    run_engine "${args[@]}" || return 1
    expect_exit 0 || return 1
    expect_exact_output "$expected" "${args[*]}" || return 1
  done
  [ ! -e "$GAME/other" ] || fail "the game ran"
}
