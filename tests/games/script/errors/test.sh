# The report of the uncaught exception, then the error screen's copy of it; the run ends with
# exit code 0.
NO_VERDICT=1

check_run() {
  local report
  report="Script error in 'throws.js', line: $(line_of throws.js 'throw new Error')"$'\n\n'
  report+="Error: thrown by an evaluated script"
  expect_output "${report}"$'\n'"${report}" || return 1
  expect_no_output "went on"
}
