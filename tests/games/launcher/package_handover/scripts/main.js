// A package game that asks for a restart (first start) or a hand-over to another game
// (second start). Either request ends the game and the process; save/runs.ini counts the
// runs, which test.sh reads.
function game() {
  var file = new File("runs.ini");
  var runs = file.read("runs", 0) + 1;
  file.write("runs", runs);
  file.close();
  if (runs == 1) Vardel.restart();
  if (runs == 2) Vardel.executeGame("target");
}
