# Vardel.restart() and Vardel.executeGame() end a package game, and with it the process.
ARGS=(handover.vkg)
NO_VERDICT=1

prepare_base() {
  make_package "$GAME" "$BASE/handover.vkg" || return 1
  # The hand-over target would write a verdict if it ran.
  mkdir -p "$BASE/games/target/scripts"
  printf 'name=Target\nscript=target.js\n' >"$BASE/games/target/game.vgd"
  printf 'RequireSystemScript("test.js");\nfunction game() { check(false, "target ran"); finish(); }\n' \
    >"$BASE/games/target/scripts/target.js"
}

expect_runs() {
  grep -qx "runs=$1" "$BASE/packages/handover.vkg/save/runs.ini" 2>/dev/null ||
    fail "$2: expected $1 runs"
}

check_run() {
  expect_runs 1 "restart" || return 1
  expect_no_output "Game: " || return 1
  run_engine handover.vkg || return 1
  expect_exit 0 || return 1
  expect_runs 2 "executeGame" || return 1
  expect_no_output "Game: " || return 1
  [ ! -e "$BASE/games/target/other" ] || fail "the hand-over target ran"
}
