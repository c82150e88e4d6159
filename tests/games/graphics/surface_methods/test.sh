# Surfaces save into the game's images folder, which must exist.
prepare_base() {
  mkdir -p "$GAME/images/sub"
}

check_run() {
  expect_file "games/$NAME/images/saved.png" && expect_file "games/$NAME/root.png" &&
    expect_file "games/$NAME/images/photo.jpg" && expect_file "games/$NAME/images/sub/back.png"
}
