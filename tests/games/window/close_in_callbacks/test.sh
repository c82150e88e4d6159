# A script loop inside a callback that a native runs (a conversion's toString or valueOf, a
# point's getter), and the engine's waits (a frame at one frame a second, an input event), end
# within a second of a close request with exit code 0: closing the window, Alt+F4 and SIGTERM.
# The close request is noticed without dispatching other events, since that could re-enter a
# native. The run of the runner is a close during the toString
# loop (playback.txt); check_run goes through the table of requests and cases.
ARGS=(-game "$NAME" -parameters "'hash_to_string'")
NO_VERDICT=1
# The playback requests come 1000 ms after the start; a run that ignores them fails fast.
TIMEOUT=4
REQUEST_MS=1000

# The run ended by the request within a second, after the case had begun.
expect_closed_in_time() {
  local elapsed_ms=$1
  expect_exit 0 || return 1
  expect_file "$GAME/other/looping.txt" || return 1
  expect_no_output "Script error" || return 1
  [ "$elapsed_ms" -lt $((REQUEST_MS + 1000)) ] ||
    fail "the run took $elapsed_ms ms, more than a second after the request at $REQUEST_MS ms"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# SIGTERM once the callback loops; KILL a second later, which fails the run.
run_engine_terminated_when_looping() {
  (cd "$BASE" && unset VARDEL_INPUT_PLAYBACK && exec stdbuf -oL -eL "$ENGINE" "$@") >"$OUT" 2>&1 &
  local pid=$! waited=0
  while [ ! -e "$GAME/other/looping.txt" ] && [ "$waited" -lt $((TIMEOUT * 50)) ]; do
    sleep 0.02
    waited=$((waited + 1))
  done
  local start
  start=$(now_ms)
  kill -TERM "$pid" 2>/dev/null
  ( sleep 1; kill -KILL "$pid" 2>/dev/null ) &
  local killer=$!
  wait "$pid"
  CODE=$?
  kill "$killer" 2>/dev/null
  wait "$killer" 2>/dev/null
  keep_sanitizer_reports
  ELAPSED_MS=$((REQUEST_MS + $(now_ms) - start))
}

run_case() {
  local request=$1 name=$2 start
  rm -f "$GAME/other/looping.txt"
  if [ "$request" = sigterm ]; then
    run_engine_terminated_when_looping -game "$NAME" -parameters "'$name'"
  else
    start=$(now_ms)
    VARDEL_INPUT_PLAYBACK="$BASE/$request.txt" run_engine -game "$NAME" -parameters "'$name'" ||
      return 1
    ELAPSED_MS=$(($(now_ms) - start))
  fi
  expect_closed_in_time "$ELAPSED_MS" || { fail "$request during $name"; return 1; }
}

check_run() {
  expect_closed_in_time 0 || return 1
  printf '%dms close\n' "$REQUEST_MS" >"$BASE/close.txt"
  printf '%dms keydown KEY_ALT\n%dms keydown KEY_F4\n' "$REQUEST_MS" "$REQUEST_MS" \
    >"$BASE/alt_f4.txt"
  local request name
  for request in close alt_f4 sigterm; do
    for name in hash_to_string screen_polygon surface_polygon list_value_of slow_flips \
      event_wait; do
      [ "$request $name" = "close hash_to_string" ] && continue
      run_case "$request" "$name" || return 1
    done
  done
}
