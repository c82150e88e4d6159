# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

ERROR_CASES=(
  "FileConstructor called with less than 1 parameters"
  "Invalid filename: '/settings.ini'"
  "Index must be greater than zero... -1"
  "Invalid integer.|vsFileGetKey - Argument 0, invalid integer..."$'\n''"x"'
  "vsFileWrite called on invalid object"
  "file is closed!"
  "Could not open raw file 'missing.bin'"
  "Invalid filename: '../../x.bin'"
  "rawfile is not writeable!"
  "rawfile is closed!"
  "rawfile is closed!"
  "rawfile is closed!"
  "rawfile is closed!"
  "Invalid integer (parameter is an object)|vsRawFileRead - Argument 0, invalid integer..."$'\n''"[object Object]"'
  "RawFileConstructor called with less than 1 parameters"
  "Invalid boolean (parameter is an object)|RawFileConstructor - Argument 1, invalid boolean..."$'\n''"[object Object]"'
  "Invalid byte array object|vsRawFileWrite - Argument 0, invalid ByteArray..."$'\n''"text"'
  "Invalid bytearray object"
  "Log constructor failed - invalid filename: '/game.log'"
  "Log constructor failed - could not open file 'missing/game.log'"
  "LogConstructor called with less than 1 parameters"
  "vsLogWrite called with less than 1 parameters"
  "vsLogBeginBlock called with less than 1 parameters"
  "Invalid integer (parameter is an object)"
  "vsByteArrayConcat called on invalid object"
  "vsByteArraySlice - Argument 0, invalid integer..."$'\n''"[object Object]"'
)

# A closed RawFile reports before it converts a position, and after it converts a count.
check_case() {
  case $1 in
    10) expect_no_output "vsRawFileSetPosition - Argument" ;;
    13) expect_no_output "rawfile is closed!" ;;
  esac
}

check_run() {
  check_error_cases check_case
}
