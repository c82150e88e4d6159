# Without arguments the only installed game starts directly; with none or several, the
# startup folder runs as a game. Folders without a named game do not count.
ARGS=()

prepare_base() {
  mkdir -p "$BASE/games/no_manifest" "$BASE/games/no_name" "$BASE/games/.hidden"
  printf 'author=Nobody\n' >"$BASE/games/no_name/game.vgd"
  printf 'name=Hidden\n' >"$BASE/games/.hidden/game.vgd"
  printf 'name=File\n' >"$BASE/games/plain_file"
}

check_run() {
  expect_output "Game: \"$NAME\"" || return 1

  # Two games: startup/ runs, from the base directory.
  cp -r "$GAME" "$BASE/games/second"
  cp -r "$GAME" "$BASE/startup"
  run_engine || return 1
  expect_exit 0 || return 1
  expect_output 'Game: "startup"' || return 1
  expect_file startup/other/verdict.txt || return 1

  # No startup folder either.
  rm -rf "$BASE/startup"
  run_engine || return 1
  expect_exit 1 || return 1
  expect_output $'Could not open game...\n\'startup\'' || return 1

  # Unrecognised arguments launch the default game too.
  run_engine -unknown || return 1
  expect_exit 1 || return 1
  expect_output $'Could not open game...\n\'startup\''
}
