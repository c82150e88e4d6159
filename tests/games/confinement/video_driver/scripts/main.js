// The engine started with its video driver.
RequireSystemScript("test.js");

function game() {
  finish();
}
