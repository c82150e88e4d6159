# One run per case; each ends with exit code 0, on the error screen or quietly. Markers in
# other/ show what ran: "went-on" after MapEngine returned, "exit-ran" from the map's exit
# script.
source "$SOURCE/../../lib/error_cases.sh"
NO_VERDICT=1

prepare_base() {
  python3 "$LIB/map_files.py" "$SOURCE/maps.json" "$GAME/maps" || return 1
  mkdir -p "$GAME/sounds"
  printf 'any bytes: the null device plays every file that opens' >"$GAME/sounds/theme.ogg"
  printf '#EXTM3U\r\ntheme.ogg\r\nmissing.ogg\r\n' >"$GAME/list.m3u"
}

INNER="Script error in '(no filename)', line: 1"$'\n\n'
ERROR_CASES=(
  "exit|0"
  "exit with a message|0|${INNER}Goodbye from the map"
  "restart|0"
  "missing map|0|MapEngine() failed"$'\n'"Could not execute update script"$'\n'"${INNER}ChangeMap() failed"$'\n'"Could not load map 'missing.rmp'"
  "music|0"
  "missing music|0|MapEngine() failed"$'\n'"Could not load background music 'missing.ogg'"
  "missing playlist|0|Could not open playlist file: gone.m3u|MapEngine() failed"$'\n'"Could not load playlist 'gone.m3u'"
)

run_error_case() {
  rm -rf "$GAME/other" "$GAME/save"
  run_engine -game "$NAME" -parameters "'$1'"
}

# What ran in each case.
check_markers() {
  local marker
  expect_no_output "Unspecified Error" || return 1
  case "$1" in
    "exit" | "exit with a message" | "restart")
      for marker in went-on exit-ran; do
        [ ! -e "$GAME/other/$marker.txt" ] || fail "$marker.txt after a stop from inside" || return 1
      done
      ;;
  esac
  case "$1" in
    "exit") expect_no_output "Script error" ;;
    "exit with a message") expect_no_output "MapEngine() failed" ;;
    "restart") expect_file "$GAME/other/restarted.txt" ;;
    "music") expect_file "$GAME/other/music-played.txt" ;;
  esac
}

check_run() {
  check_error_cases check_markers
}
