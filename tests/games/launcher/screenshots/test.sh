# With the default capture mode 0, every F12 press writes one screenshot into screenshots/
# below the base directory, named after the local time.
check_run() {
  local pattern='^screenshot [0-9]{4}\.[0-9]{2}\.[0-9]{2} [0-9]{2}\.[0-9]{2}\.[0-9]{2}\.[0-9]{4}\.png$'
  local count
  count=$(ls "$BASE/screenshots" 2>/dev/null | grep -cE "$pattern")
  [ "$count" -eq 2 ] || fail "$count screenshots, expected 2: $(ls "$BASE/screenshots" 2>&1)"
}
