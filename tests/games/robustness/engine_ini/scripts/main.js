// The engine started, whatever "engine.ini" held.
RequireSystemScript("test.js");

function game() {
  finish();
}
