# One run per case of scripts/main.js; each prints its reported error. A case lists the
# texts its output holds, separated by "|".
NO_VERDICT=1
ARGS=(-game "$NAME" -parameters 0)

check_run() {
  local cases=(
    "Input.mouse.buttons[] failed: invalid mouse button"
    "Input.players[] failed"$'\n'"Player index must be less than four"
    "Input.players[] failed"$'\n'"Player index must be greater than zero"
    "Input.players[] failed: player index must be between 0 and 3 inclusive"
    "Input.players[] failed: player index must be between 0 and 3 inclusive"
    "Input.players[] failed to attach player input"
    "Input.events.push() failed: invalid object passed"
    "Input.events.push() failed: invalid object passed"
    "Invalid object (parameter is not an object)|vsInputEventsPush - Argument 0, invalid Object..."$'\n''"5"'
    "vsInputKeyboardKeyToString called with less than 2 parameters"
    "Input.keyboard.bindKey() failed"
    "Input.keyboard.unbindKey() failed"
    "Invalid integer (parameter is an object)|vsInputKeyboardKeyToString - Argument 0, invalid integer..."
  )
  local i
  for i in "${!cases[@]}"; do
    if [ "$i" -gt 0 ]; then
      run_engine -game "$NAME" -parameters "$i" || return 1
    fi
    expect_exit 0 || return 1
    local part parts
    IFS='|' read -r -d '' -a parts <<<"${cases[$i]}"
    for part in "${parts[@]}"; do
      expect_output "${part%$'\n'}" || { echo "in case $i" >&2; return 1; }
    done
    expect_no_output "did not fail" || { echo "in case $i" >&2; return 1; }
  done
}
