// Marks that game() runs, then loops until the window is closed: game(0) in a plain script
// loop, game(1) around Screen.flip(), game(2) waiting in Input.events.pop(). Only a close
// request ends the loop, through the pump of the interrupt callback, of the flip or of the
// wait.
function game(loop) {
  var marker = new RawFile("looping.txt", true);
  marker.close();
  if (loop == 0) while (true) {}
  if (loop == 1) while (true) Screen.flip();
  if (loop == 2) while (true) Input.events.pop();
}
