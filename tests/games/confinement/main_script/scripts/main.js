// The main script named "sub/../main.js" still lies in scripts/, so it runs.
RequireSystemScript("test.js");

function game() {
  finish();
}
