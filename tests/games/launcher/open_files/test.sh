check_run() {
  grep -qx 'k=5' "$GAME/save/shared.ini" || fail "save/shared.ini does not hold k=5"
}
