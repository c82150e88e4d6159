// Writes a settings value (flushed once, then changed without a flush) and a log line, marks
// that game() runs, then loops until the window is closed: game(0) in a plain script loop,
// game(1) around Screen.flip(), game(2) waiting in Input.events.pop(). The exit must keep
// the last value and close the log.
function game(loop) {
  var progress = new File("progress.ini");
  progress.write("score", 41);
  progress.flush();
  progress.write("score", 42);
  progress.write("name", "Ann");
  var log = new Log("game.log");
  log.beginBlock("level 1");
  log.write("started");
  var marker = new RawFile("looping.txt", true);
  marker.close();
  if (loop == 0) while (true) {}
  if (loop == 1) while (true) Screen.flip();
  if (loop == 2) while (true) Input.events.pop();
}
