# Links in the game folder (and in common/ and system/scripts/) that lead out of the base
# directory: images, scripts, settings, raw files and logs behind them are neither read nor
# written; a load reports what a missing file reports. Links inside the game still work.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

OUTSIDE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-outside.XXXXXX")
trap 'rm -rf "$BASE" "$OUTSIDE"' EXIT

prepare_base() {
  mkdir -p "$OUTSIDE/folder" "$GAME/images" "$GAME/save" "$GAME/other" "$GAME/logs"
  printf 'Vardel.exit("the outside script ran");\n' >"$OUTSIDE/hostname.js"
  cp "$BASE/system/arrow.png" "$OUTSIDE/hostname.png"
  printf 'key=outside\n' >"$OUTSIDE/secret.ini"
  printf 'outside bytes' >"$OUTSIDE/secret.bin"
  printf 'outside log\n' >"$OUTSIDE/log.txt"
  cp "$BASE/system/arrow.png" "$GAME/inside.png"
  printf 'inside' >"$GAME/inside.bin"
  ln -s "$OUTSIDE/hostname.png" "$GAME/images/out.png"
  ln -s ../inside.png "$GAME/images/in.png"
  ln -s "$OUTSIDE/folder" "$GAME/images/linked"
  mkdir -p "$GAME/inside_folder"
  ln -s ../inside_folder "$GAME/images/in_folder"
  ln -s "$OUTSIDE/hostname.js" "$GAME/scripts/out.js"
  ln -s "$OUTSIDE" "$GAME/scripts/linked"
  ln -s "$OUTSIDE/secret.ini" "$GAME/save/out.ini"
  ln -s "$OUTSIDE/secret.bin" "$GAME/other/out.bin"
  ln -s ../inside.bin "$GAME/other/in.bin"
  ln -s "$OUTSIDE/folder" "$GAME/other/linked"
  ln -s "$OUTSIDE/log.txt" "$GAME/logs/out.log"
  ln -s "$OUTSIDE/hostname.js" "$BASE/common/out.js"
  ln -s "$OUTSIDE/hostname.js" "$BASE/system/scripts/out.js"
}

# The call | exit code | its report.
ERROR_CASES=(
  "new Image('out.png');|0|Image constructor failed to load image 'out.png'"
  "new Surface('out.png');|0|Surface constructor failed to load surface 'out.png'"
  "EvaluateScript('out.js');|0|EvaluateScript() failed: Could not load script 'out.js'"
  "RequireScript('linked/hostname.js');|0|RequireScript() failed: Could not load script 'linked/hostname.js'"
  "EvaluateScript('/common/out.js');|0|EvaluateScript() failed: Could not load script '/common/out.js'"
  "EvaluateSystemScript('out.js');|0|EvaluateSystemScript() failed: Could not load script 'out.js'"
  "new RawFile('out.bin');|0|Could not open raw file 'out.bin'"
  "new RawFile('linked/new.bin', true);|0|Could not open raw file 'linked/new.bin'"
  "HashFromFile('out.bin');|0|HashFromFile could not open 'out.bin'"
  "new Log('out.log');|0|Log constructor failed - could not open file 'out.log'"
  "new Log('../other/linked/new.log');|0|Log constructor failed - could not open file '../other/linked/new.log'"
)

run_error_case() {
  printf '%s\n' "$1" >"$GAME/case.js"
  run_engine -game "$NAME"
}

# Nothing outside was run, written or made.
expect_outside_untouched() {
  expect_no_output "the outside script ran" || return 1
  [ "$(cat "$OUTSIDE/secret.ini")" == "key=outside" ] || { fail "secret.ini changed"; return 1; }
  [ "$(cat "$OUTSIDE/log.txt")" == "outside log" ] || { fail "log.txt changed"; return 1; }
  [ -z "$(ls -A "$OUTSIDE/folder")" ] || fail "a file was made outside: $(ls "$OUTSIDE/folder")"
}

check_run() {
  expect_outside_untouched || return 1
  grep -q '^key=inside$' "$GAME/save/out.ini" || { fail "the settings were not saved"; return 1; }
  expect_file "$GAME/inside_folder/saved.png" || return 1
  check_error_cases expect_outside_untouched
}
