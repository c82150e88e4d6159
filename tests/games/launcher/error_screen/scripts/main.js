// Hands over to a game without a manifest, then to a game without a main script; each shows
// the error screen, which ignores the key pressed during its first second (playback.txt) and
// ends on the next. save/screen.ini counts the runs and keeps how long each screen lasted.
RequireSystemScript("test.js");

var record = new File("screen.ini");
var runs = record.read("runs", 0) + 1;
record.write("runs", runs);
if (runs > 1) record.write("screen" + (runs - 1), Vardel.getTime() - record.read("time", 0));
record.write("time", Vardel.getTime());
record.close();

function game() {
  if (runs == 1) Vardel.executeGame("no_manifest");
  if (runs == 2) Vardel.executeGame("no_script");
  record = new File("screen.ini");
  // The first screen waits for the key at 2500 ms; had it kept the key at 300 ms, it would
  // have ended one second after it began.
  check(record.read("screen1", 0) >= 1500, "the first error screen kept a key of its first second");
  check(record.read("screen2", 0) >= 1000, "the second error screen lasted a second");
  record.close();
  finish();
}
