// Hands over to the game folder that game() is given, after writing the verdict; save/runs.ini
// counts the runs, so that the run after a hand-over only ends. What happens after the
// hand-over is the launcher's, which test.sh checks.
RequireSystemScript("test.js");

function countRun() {
  var file = new File("runs.ini");
  var runs = file.read("runs", 0) + 1;
  file.write("runs", runs);
  file.close();
  return runs;
}

var runs = countRun();

function game(folder) {
  finish();
  if (runs > 1) return;
  Vardel.executeGame(folder);
  check(false, "executeGame returned to the script");
  finish();
}
