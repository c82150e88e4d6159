// How a run of the map engine ends, one case per run (the case is game()'s parameter): a
// script inside the engine that ends or restarts the game, reports that carry the engine's
// error, and the background music's files. Markers in other/ show what ran.
function Mark(name) {
  var file = new RawFile(name + ".txt", true);
  file.write(new ByteArray(name));
  file.close();
}

// Runs `map` with `code` as its update script.
function Inside(map, code) {
  SetUpdateScript(code);
  MapEngine(map, 60);
  Mark("went-on");
}

var runs = 0;
function game(which) {
  var record = new File("runs.ini");
  runs = record.read("runs", 0) + 1;
  record.write("runs", runs);
  record.close();
  if (which == "exit") Inside("plain.rmp", "Vardel.exit()");
  if (which == "exit with a message") Inside("plain.rmp", "Vardel.exit('Goodbye from the map')");
  if (which == "restart") {
    if (runs == 2) {
      Mark("restarted");
      return;
    }
    Inside("plain.rmp", "Vardel.restart()");
  }
  if (which == "missing map") Inside("plain.rmp", "ChangeMap('missing.rmp')");
  if (which == "music") {
    Inside("music.rmp", "ChangeMap('playlist.rmp'); ExitMapEngine()");
    Mark("music-played");
  }
  if (which == "missing music") Inside("lost_music.rmp", "ExitMapEngine()");
  if (which == "missing playlist") Inside("lost_playlist.rmp", "ExitMapEngine()");
}
