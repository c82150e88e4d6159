# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

ERROR_CASES=(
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

check_run() {
  check_error_cases
}
