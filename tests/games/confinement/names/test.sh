# Names that reach a file outside the base directory ("~//<outside>/hostname.js" and its
# backslash form) and names with a zero byte (which the host would cut short to a file of the
# game): new Image, new Surface, EvaluateScript and RequireScript refuse each with their
# invalid-name report, in a folder game and in a package game, and no such script runs.
# shellcheck source=../../lib/error_cases.sh
source "$SOURCE/../../lib/error_cases.sh"

NO_VERDICT=1
OUTSIDE=$(mktemp -d "${TMPDIR:-/tmp}/vardel-outside.XXXXXX")
trap 'rm -rf "$BASE" "$OUTSIDE"' EXIT

prepare_base() {
  printf 'Vardel.exit("the outside script ran");\n' >"$OUTSIDE/hostname.js"
  cp "$BASE/system/arrow.png" "$OUTSIDE/hostname.png"
  mkdir -p "$GAME/images"
  printf 'Vardel.exit("the game script named before the zero byte ran");\n' \
    >"$GAME/scripts/hostname.js"
  cp "$BASE/system/arrow.png" "$GAME/images/hostname.png"
  make_package "$GAME" "$BASE/names.vkg" || return 1
  mkdir -p "$BASE/packages/names.vkg"
  # The runner's own run: a call that reads nothing.
  printf 'EvaluateScript("~//%s");\n' "$OUTSIDE/hostname.js" >"$GAME/case.js"
}

# The outside path with backslashes, as a script literal writes them.
backslashed() {
  local path=${1//\//\\\\}
  printf '%s' "$path"
}

# A script literal of the name of kind $1 for the outside file $2, and the name as the
# report shows it (up to a zero byte).
name_literal() {
  case $1 in
    slashes) printf '~//%s' "$OUTSIDE/$2" ;;
    backslashes) printf '~/%s' "$(backslashed "$OUTSIDE/$2")" ;;
    zero) printf '%s\\0.txt' "$2" ;;
  esac
}
name_reported() {
  case $1 in
    slashes) printf '~//%s' "$OUTSIDE/$2" ;;
    backslashes) printf '~/%s' "${OUTSIDE//\//\\}\\$2" ;;
    zero) printf '%s' "$2" ;;
  esac
}

# The call of function $1 and its invalid-name report for a name of kind $2.
call_of() {
  local file=hostname.js
  case $1 in Image | Surface) file=hostname.png ;; esac
  local literal reported
  literal=$(name_literal "$2" "$file")
  reported=$(name_reported "$2" "$file")
  case $1 in
    Image) CALL="new Image('$literal');"
           REPORT="Image constructor failed - invalid filename: '$reported'" ;;
    Surface) CALL="new Surface('$literal');"
             REPORT="Surface constructor failed - invalid filename: '$reported'" ;;
    *) CALL="$1('$literal');"; REPORT="Invalid filename: '$reported'" ;;
  esac
}

# Cases: where (folder or package), function, kind of name.
for where in folder package; do
  for function in Image Surface EvaluateScript RequireScript; do
    for kind in slashes backslashes zero; do
      call_of "$function" "$kind"
      ERROR_CASES+=("$where $function $kind|0|$REPORT")
    done
  done
done

run_error_case() {
  local where function kind
  read -r where function kind <<<"$1"
  call_of "$function" "$kind"
  if [ "$where" == folder ]; then
    printf '%s\n' "$CALL" >"$GAME/case.js"
    run_engine -game "$NAME"
  else
    printf '%s\n' "$CALL" >"$BASE/packages/names.vkg/case.js"
    run_engine names.vkg
  fi
}

expect_not_read() {
  expect_no_output "the outside script ran" && expect_no_output "before the zero byte ran"
}

check_run() {
  expect_output "Invalid filename: '~//$OUTSIDE/hostname.js'" || return 1
  check_error_cases expect_not_read
}
