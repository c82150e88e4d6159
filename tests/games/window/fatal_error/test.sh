# A fatal error while the window and the video driver are up ends the process with exit code
# 1 and its message: here the resolution switch, for screen sizes the driver refuses.
EXPECT_EXIT=1
NO_VERDICT=1

expect_fatal_resolution() {
  expect_exit 1 || return 1
  expect_output $'Could not switch resolutions.  Try configuring\nVardel to run in a window (non-fullscreen.)' ||
    return 1
  [ ! -e "$GAME/other/ran.txt" ] || fail "game() ran"
}

check_run() {
  expect_fatal_resolution || return 1
  local size
  for size in "320 16385" "100000 1"; do
    printf 'name=Fatal error\nscript=main.js\nscreen_width=%s\nscreen_height=%s\n' $size \
      >"$GAME/game.vgd"
    run_engine -game "$NAME" || return 1
    expect_fatal_resolution || { fail "screen size $size"; return 1; }
  done
}
