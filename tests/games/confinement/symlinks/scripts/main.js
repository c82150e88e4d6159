// Runs case.js of the game's root: the checks that report nothing (this file as committed), or
// one call that test.sh writes there, whose report ends the run.
RequireSystemScript("test.js");

function game() {
  EvaluateScript("~/case.js");
}
