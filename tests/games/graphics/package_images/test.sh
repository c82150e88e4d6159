# The game runs as a package: the image fixtures of the unit tests are packed with it, and
# the game's folder keeps no images, so every image is read from the package's entries.
ARGS=(images.vkg)
VERDICT="$BASE/packages/images.vkg/other/verdict.txt"

prepare_base() {
  mkdir -p "$GAME/images" &&
    cp "$SOURCE/../../../unit/graphics/fixtures/images/"* "$GAME/images/" &&
    make_package "$GAME" "$BASE/images.vkg" &&
    rm -rf "$GAME/images"
}
