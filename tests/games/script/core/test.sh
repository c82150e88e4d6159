# Folders to list, a system script and a shared script; Vardel.exit() without a message ends
# the game quietly, without an error screen.
prepare_base() {
  mkdir -p "$GAME/dirs/beta" "$GAME/dirs/Alpha" "$GAME/dirs/.hidden" "$GAME/dirs/gamma"
  printf 'text\n' >"$GAME/dirs/file.txt"
  printf '%s\n' 'systemRuns = (typeof systemRuns == "number" ? systemRuns : 0) + 1;' \
    '"system " + systemRuns;' >"$BASE/system/scripts/counter.js"
  printf '"shared";\n' >"$BASE/common/shared.js"
}

# Runs scripts/top_level.js as a game of its own, which hands over to a game that marks its
# run; the launcher then starts top_level again, which ends the game.
check_top_level() {
  local top="$BASE/games/top_level" target="$BASE/games/target" mark
  mkdir -p "$top/scripts" "$target/scripts"
  printf 'name=Top level\nscript=top_level.js\n' >"$top/game.vgd"
  cp "$SOURCE/scripts/top_level.js" "$top/scripts/"
  printf 'name=Target\nscript=main.js\n' >"$target/game.vgd"
  printf 'function game() { new RawFile("ran", true).close(); }\n' >"$target/scripts/main.js"
  run_engine -game top_level
  expect_exit 0 && expect_no_output "Script error" || return 1
  expect_file "$top/other/run1" && expect_file "$target/other/ran" &&
    expect_file "$top/other/run2" || return 1
  for mark in after_execute_game after_exit; do
    [ ! -e "$top/other/$mark" ] || fail "top_level went on after its call: $mark" || return 1
  done
}

check_run() {
  expect_no_output "Script error" && check_top_level
}
