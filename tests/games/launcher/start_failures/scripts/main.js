// Starts only in the cases where the start sequence succeeds.
RequireSystemScript("test.js");

function game() {
  finish();
}
