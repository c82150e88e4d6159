// Hands over to game B, which hands over to game C; when those have ended this game starts
// again from scratch with its first parameters. save/runs.ini counts its runs.
RequireSystemScript("test.js");

function countRun() {
  var file = new File("runs.ini");
  var runs = file.read("runs", 0) + 1;
  file.write("runs", runs);
  file.close();
  return runs;
}

var runs = countRun();

function game(parameter) {
  if (runs == 1) Vardel.executeGame("B");
  equal(runs, 2, "runs of the first game");
  equal(parameter, 7, "parameters of the restarted first game");
  finish();
}
