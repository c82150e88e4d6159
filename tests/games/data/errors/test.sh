# One run per case of scripts/main.js; each prints its reported error. A case lists the
# texts its output holds, separated by "|".
NO_VERDICT=1
ARGS=(-game "$NAME" -parameters 0)

check_run() {
  local cases=(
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
    "Invalid byte array object|vsRawFileWrite - Argument 0, invalid ByteArray..."$'\n''"text"'
    "Invalid bytearray object"
    "Log constructor failed - invalid filename: '/game.log'"
    "Log constructor failed - could not open file 'missing/game.log'"
    "vsLogWrite called with less than 1 parameters"
    "Invalid integer (parameter is an object)"
    "vsByteArrayConcat called on invalid object"
    "vsByteArraySlice - Argument 0, invalid integer..."$'\n''"[object Object]"'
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
    # A closed RawFile reports before it converts the position.
    [ "$i" -ne 10 ] || expect_no_output "vsRawFileSetPosition - Argument" || return 1
  done
}
