# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

# line_of SCRIPT TEXT: the number of the first line of scripts/SCRIPT that holds TEXT.
line_of() {
  grep -n -F "$2" "$SOURCE/scripts/$1" | head -n 1 | cut -d: -f1
}

# Vardel.exit with a message reports it, with the file and line of the call.
exit_header="Script error in 'scripts/main.js', line: $(line_of main.js 'Vardel.exit("Goodbye')"
empty_exit_header="Script error in 'scripts/main.js', line: $(line_of main.js 'Vardel.exit("")')"
nested_exit_header="Script error in 'exit_nested.js', line: $(line_of exit_nested.js 'Vardel.exit')"

ERROR_CASES=(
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
  "EvaluateSystemScript() recursed too deeply"
  "RequireSystemScript() recursed too deeply"
  "HashFromFile could not open 'missing.bin'"
  "Invalid filename: '~/../a.bin'"
  "HashFromString called with less than 1 parameters"
  "Invalid directory: '/save'"
  "Invalid directory: '\\save'"
  "vsVardelExecuteGame called with less than 1 parameters"
  "$exit_header"$'\n\n'"Goodbye from the test"$'\n'
  "$empty_exit_header"$'\n\n\n'
  "$nested_exit_header"$'\n\n'"Goodbye from a nested script"$'\n'
  "EvaluateScript() failed: Could not load script 'missing.js'"
)

# System scripts that load themselves.
prepare_base() {
  printf 'EvaluateSystemScript("evaluate_self.js");\n' >"$BASE/system/scripts/evaluate_self.js"
  printf 'RequireSystemScript("require_self.js");\n' >"$BASE/system/scripts/require_self.js"
}

check_case() {
  expect_no_output "was caught" || return 1
  [ "$1" -eq 8 ] || return 0
  # The log of recurse.js: the 256th nested evaluation was the last one.
  local deepest
  deepest=$(grep ' -- ' "$GAME/logs/depth.log" | tail -n 1)
  [[ "$deepest" == *" -- 256" ]] || fail "the nesting did not stop at 256: $deepest"
}

check_run() {
  check_error_cases check_case
}
