# One run per case of scripts/main.js; each prints its reported error.
NO_VERDICT=1
ARGS=(-game "$NAME" -parameters 0)

line_of() {
  grep -n -F "$1" "$SOURCE/scripts/main.js" | head -n 1 | cut -d: -f1
}

check_run() {
  local exit_line empty_exit_line
  exit_line=$(line_of 'Vardel.exit("Goodbye')
  empty_exit_line=$(line_of 'Vardel.exit("")')
  local cases=(
    "EvaluateScript called with less than 1 parameters"
    "Invalid filename: '../../a.js'"
    "EvaluateScript() failed: Could not load script 'missing.js'"
    "RequireScript() failed: Could not load script 'missing.js'"
    "Invalid filename: '/common/a.js'"
    "Invalid filename: '/a.js'"
    "EvaluateSystemScript() failed: Could not load script 'missing.js'"
    "RequireSystemScript() failed: Could not load script 'missing.js'"
    "EvaluateScript() recursed too deeply"
    "RequireScript() recursed too deeply"
    "HashFromFile could not open 'missing.bin'"
    "Invalid filename: '~/../a.bin'"
    "HashFromString called with less than 1 parameters"
    "Invalid directory: '/save'"
    "Invalid directory: '\\save'"
    "vsVardelExecuteGame called with less than 1 parameters"
    "Script error in 'scripts/main.js', line: $exit_line"$'\n\n'"Goodbye from the test"$'\n'
    "Script error in 'scripts/main.js', line: $empty_exit_line"$'\n\n\n'
    "EvaluateScript() failed: Could not load script 'missing.js'"
  )
  local i
  for i in "${!cases[@]}"; do
    if [ "$i" -gt 0 ]; then
      run_engine -game "$NAME" -parameters "$i" || return 1
    fi
    expect_exit 0 || return 1
    expect_output "${cases[$i]}" || { echo "in case $i" >&2; return 1; }
    expect_no_output "did not fail" || { echo "in case $i" >&2; return 1; }
    expect_no_output "was caught" || return 1
    if [ "$i" -eq 8 ]; then
      # The log of recurse.js: the 256th nested evaluation was the last one.
      local deepest
      deepest=$(grep ' -- ' "$GAME/logs/depth.log" | tail -n 1)
      [[ "$deepest" == *" -- 256" ]] || { fail "the nesting did not stop at 256: $deepest"; return 1; }
    fi
  done
}
