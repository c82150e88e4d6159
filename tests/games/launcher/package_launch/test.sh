# A package file runs in its own working folder below packages/; the first argument may name
# it when it ends in ".vkg" in any case.
ARGS=(Launch.VkG)
VERDICT="$BASE/packages/Launch.VkG/other/verdict.txt"

prepare_base() {
  make_package "$GAME" "$BASE/Launch.VkG" || return 1
  mkdir -p "$BASE/sub/dir" && cp "$BASE/Launch.VkG" "$BASE/sub/dir/nested.vkg"
}

expect_verdict() {
  [ "$(tail -n 1 "$BASE/$1" 2>/dev/null)" == pass ] || fail "$2: no passing verdict in $1"
}

check_run() {
  rm -rf "$BASE/packages"
  run_engine -package sub/dir/nested.vkg || return 1
  expect_exit 0 || return 1
  expect_verdict packages/nested.vkg/other/verdict.txt "-package with a path" || return 1

  # A package name as the second argument is ignored: the only installed game starts.
  rm -rf "$BASE/packages"
  run_engine -nothing Launch.VkG || return 1
  expect_exit 0 || return 1
  expect_verdict "games/$NAME/other/verdict.txt" "package name as second argument" || return 1
  [ ! -e "$BASE/packages" ] || fail "the package ran from the second argument" || return 1

  printf 'not a package' >"$BASE/broken.vkg"
  run_engine broken.vkg || return 1
  expect_exit 1 || return 1
  expect_output "Could not open package 'broken.vkg'"
}
