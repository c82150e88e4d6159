// An exception that no script catches, end to end: thrown by an evaluated script, it travels
// through EvaluateScript to game() and ends the run on the error screen with the report made
// from it, which names the file and line of the throw. The message tables of the core
// functions are unit tests (tests/unit/messages).
function game() {
  EvaluateScript("throws.js");
  Vardel.exit("the run went on after the exception");
}
