# A second run appends to the same log.
check_run() {
  run_engine -game "$NAME" || return 1
  expect_exit 0 || return 1
  [ "$(tail -n 1 "$VERDICT")" == pass ] || { cat "$VERDICT" >&2; fail "the second run"; return 1; }
  local log="$GAME/logs/game.log"
  [ "$(grep -c '^Log opened: ' "$log")" -eq 2 ] || fail "two runs did not open the log twice"
  [ "$(grep -c '^Log closed: ' "$log")" -eq 2 ] || fail "the log was not closed after each run"
}
