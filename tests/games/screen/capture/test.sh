# Screenshots of a video capture (F12) by the VideoCapture settings of engine.ini: mode 0
# takes one, mode 1 stops after its timer, mode 2 goes on until the end, every FrameRate-th
# frame. The capture starts within a few frames, so the counts of modes 1 and 2 are ranges.
write_capture_settings() {
  printf '[Audio]\nPreference=2\n\n[Video]\nDriver=standard32.so\n\n[VideoCapture]\nMode=%s\nTimer=%s\nFrameRate=%s\n' \
    "$1" "$2" "$3" >"$BASE/engine.ini"
}

prepare_base() {
  write_capture_settings 0 1000 1
}

count_screenshots() {
  local files=("$BASE"/screenshots/screenshot\ [0-9][0-9][0-9][0-9].[0-9][0-9].[0-9][0-9]\ [0-9][0-9].[0-9][0-9].[0-9][0-9].[0-9][0-9][0-9][0-9].png)
  [ -e "${files[0]}" ] && echo "${#files[@]}" || echo 0
}

# Mode Timer FrameRate: runs the game once more with these settings.
capture_run() {
  rm -rf "$BASE/screenshots" "$VERDICT"
  write_capture_settings "$1" "$2" "$3"
  run_engine "${ARGS[@]}" || return 1
  expect_exit 0 || return 1
  [ "$(tail -n 1 "$VERDICT" 2>/dev/null)" == pass ] || fail "mode $1: no passing verdict"
}

# Name, count, lowest, highest.
expect_count_between() {
  [ "$2" -ge "$3" ] && [ "$2" -le "$4" ] || fail "$1: $2 screenshots, expected $3 to $4"
}

# The one screenshot of mode 0 is a 160 x 120 PNG (its header's width and height, 4 bytes
# each from byte 16); the game checks its pixels in a second run.
check_screenshot_content() {
  local shot=("$BASE"/screenshots/*.png) size
  size=$(od -An -tu1 -j16 -N8 "${shot[0]}" | tr -s ' ')
  [ "$size" == " 0 0 0 160 0 0 0 120" ] || fail "screenshot header size:$size" || return 1
  mkdir -p "$GAME/images"
  cp "${shot[0]}" "$GAME/images/shot.png"
  rm -f "$VERDICT"
  run_engine -game "$NAME" -parameters 1 || return 1
  expect_exit 0 || return 1
  [ "$(tail -n 1 "$VERDICT" 2>/dev/null)" == pass ] ||
    fail "screenshot content: $(cat "$VERDICT" 2>&1)"
}

check_run() {
  local single timed every third
  single=$(count_screenshots)
  [ "$single" -eq 1 ] || fail "mode 0: $single screenshots, expected 1" || return 1
  check_screenshot_content || return 1

  capture_run 2 1000 1 || return 1
  every=$(count_screenshots)
  expect_count_between "mode 2, every frame" "$every" 28 40 || return 1

  capture_run 2 1000 3 || return 1
  third=$(count_screenshots)
  expect_count_between "mode 2, every third frame" "$third" 9 14 || return 1

  capture_run 1 500 1 || return 1
  timed=$(count_screenshots)
  expect_count_between "mode 1, 500 ms" "$timed" 2 15 || return 1
  [ "$timed" -lt $((every - 10)) ] || fail "mode 1 did not stop: $timed screenshots"
}
