// Never runs: "-version" and "-help" end the walk before any game starts.
RequireSystemScript("test.js");

function game() {
  check(false, "a game started although -version or -help came first");
  finish();
}
