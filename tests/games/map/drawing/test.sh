# The maps are written from their file layouts before the run.
prepare_base() {
  python3 "$LIB/map_files.py" "$SOURCE/maps.json" "$GAME/maps"
}

check_run() {
  expect_file "games/$NAME/maps/saved.rmp" && expect_file "games/$NAME/maps/saved.rts"
}
