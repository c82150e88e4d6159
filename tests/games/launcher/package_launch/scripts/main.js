// Where this game runs shows how it was started: as a package it writes its verdict below
// packages/<package file name>/, as a folder game in its own folder.
RequireSystemScript("test.js");

function game() {
  check(Vardel.getGameList().length == 1, "the installed game is listed");
  finish();
}
