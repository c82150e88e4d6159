// Runs the case in case.js of the game's root (for a package game, of its working folder):
// one call with a name that leads out of the game. Its refusal is reported, which ends the
// run on the error screen; a call that gets through lets the run end quietly.
function game() {
  EvaluateScript("~/case.js");
}
