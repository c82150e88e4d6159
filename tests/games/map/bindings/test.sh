prepare_base() {
  python3 "$LIB/map_files.py" "$SOURCE/maps.json" "$GAME/maps"
}
