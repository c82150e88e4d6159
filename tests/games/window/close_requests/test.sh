# Closing the window (Alt+F4, or the window's close request) ends the process with exit
# code 0 while game() loops, whatever it loops on. The run of the runner is Alt+F4 during
# while (true) {}; check_run goes through the table of requests and loops.
ARGS=(-game "$NAME" -parameters 0)
NO_VERDICT=1
TIMEOUT=30

# The process ended by the request, after game() had begun to loop.
expect_closed_while_looping() {
  expect_exit 0 || return 1
  expect_file "$GAME/other/looping.txt" || return 1
  expect_no_output "Script error" || return 1
}

check_run() {
  expect_closed_while_looping || return 1
  printf '2000ms keydown KEY_ALT\n2020ms keydown KEY_F4\n' >"$BASE/alt_f4.txt"
  printf '2000ms close\n' >"$BASE/close.txt"
  local entry request loop
  # request, loop (the runner's own run was Alt+F4 during loop 0)
  for entry in "alt_f4 1" "alt_f4 2" "close 0" "close 1" "close 2"; do
    read -r request loop <<<"$entry"
    rm -f "$GAME/other/looping.txt"
    VARDEL_INPUT_PLAYBACK="$BASE/$request.txt" run_engine -game "$NAME" -parameters "$loop" ||
      return 1
    expect_closed_while_looping || { fail "$request during loop $loop"; return 1; }
  done
}
