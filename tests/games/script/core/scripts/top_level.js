// A game that test.sh runs after this one: its script ends at the top level, by handing over
// to the game "target" on its first run and by ending the game on its second. The rest of
// the script must not run after either call; empty files in other/ mark what ran.
function mark(name) {
  new RawFile(name, true).close();
}

var file = new File("runs.ini");
var runs = file.read("runs", 0) + 1;
file.write("runs", runs);
file.close();
mark("run" + runs);

if (runs == 1) {
  Vardel.executeGame("target");
  mark("after_execute_game");
} else {
  Vardel.exit();
  mark("after_exit");
}

// The checks are on the top-level code.
function game() {}
