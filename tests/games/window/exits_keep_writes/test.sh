# Every way of closing the window keeps what the game wrote: the settings file holds the last
# value written (not only the one flushed), and the log ends with its closing line. The run of
# the runner is the close request during the plain script loop; check_run goes through the
# table of requests (a close, Alt+F4, SIGTERM) and loops, each in a fresh game folder.
ARGS=(-game "$NAME" -parameters 0)
NO_VERDICT=1
TIMEOUT=30

expect_writes_kept() {
  expect_exit 0 || return 1
  expect_file "$GAME/other/looping.txt" || return 1
  expect_no_output "Script error" || return 1
  local settings="$GAME/save/progress.ini" log="$GAME/logs/game.log"
  expect_file "$settings" || return 1
  grep -qx 'score=42' "$settings" || fail "the settings file lacks score=42: $(cat "$settings")" ||
    return 1
  grep -qx 'name=Ann' "$settings" || fail "the settings file lacks name=Ann" || return 1
  expect_file "$log" || return 1
  grep -q -- '-- +level 1$' "$log" && grep -q -- '--   started$' "$log" ||
    fail "the log lacks its lines: $(cat "$log")" || return 1
  [[ "$(tail -n 1 "$log")" == "Log closed: "* ]] ||
    fail "the log does not end with its closing line: $(cat "$log")" || return 1
}

# SIGTERM reaches the engine as SDL's quit event, four seconds after the start.
run_engine_until_terminated() {
  (cd "$BASE" && timeout --preserve-status -k 5 -s TERM 4 "$ENGINE" "$@") >"$OUT" 2>&1
  CODE=$?
  keep_sanitizer_reports
}

check_run() {
  expect_writes_kept || return 1
  printf '2000ms close\n' >"$BASE/close.txt"
  printf '2000ms keydown KEY_ALT\n2020ms keydown KEY_F4\n' >"$BASE/alt_f4.txt"
  local entry request loop
  # request, loop (the runner's own run was a close during loop 0)
  for entry in "close 1" "close 2" "alt_f4 0" "alt_f4 1" "sigterm 0" "sigterm 2"; do
    read -r request loop <<<"$entry"
    rm -rf "$GAME/other" "$GAME/save" "$GAME/logs"
    if [ "$request" = sigterm ]; then
      run_engine_until_terminated -game "$NAME" -parameters "$loop"
    else
      VARDEL_INPUT_PLAYBACK="$BASE/$request.txt" run_engine -game "$NAME" -parameters "$loop" ||
        return 1
    fi
    expect_writes_kept || { fail "$request during loop $loop"; return 1; }
  done
}
