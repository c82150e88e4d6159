# The reports of the failing call, each with the file and line of the call, then the error
# screen's copy of the last one; the run ends with exit code 0.
NO_VERDICT=1

check_run() {
  local header argument
  header="Script error in 'scripts/main.js', line: $(line_of main.js 'getKey("x")')"$'\n\n'
  argument="${header}vsFileGetKey - Argument 0, invalid integer..."$'\n''"x"'
  expect_output "${header}Invalid integer."$'\n'"${argument}"$'\n'"${argument}" || return 1
  expect_no_output "went on"
}
