// Vardel.restart() runs the game again in the same folder with the same parameters. The
// first run restarts from the main script's top level, so game() must not be called; the
// second restarts from game(); the third checks. save/restart.ini keeps the record.
RequireSystemScript("test.js");

var file = new File("restart.ini");
var runs = file.read("runs", 0) + 1;
file.write("runs", runs);
file.close();

if (runs == 1) Vardel.restart();

function game(parameter) {
  var record = new File("restart.ini");
  if (runs == 1) record.write("failure", "game() ran after a restart from the top level");
  record.close();
  if (runs == 2) Vardel.restart();

  record = new File("restart.ini");
  equal(record.read("failure", ""), "", "restart from the top level");
  record.close();
  equal(runs, 3, "runs");
  equal(parameter, 5, "parameters of the restarted game");
  finish();
}
