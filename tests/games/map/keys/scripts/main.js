// Escape and F1 through input playback: the frame-rate limit and its F1 toggle by the time
// frames take, and Escape ending the map engine after its frame (the map's exit script runs,
// the script goes on after MapEngine).
RequireSystemScript("test.js");

var exitRuns = 0;
var updates, times;

function Update() {
  ++updates;
  times.push(Vardel.getTime());
}

// Runs the map at `fps` until Escape; gives the update times.
function Run(fps) {
  updates = 0;
  times = [];
  SetUpdateScript("Update()");
  MapEngine("plain.rmp", fps);
  check(!IsMapEngineRunning(), "Escape ended the map engine");
  return times;
}

function game() {
  // Frames 1 to 20 at 20 frames per second, then frames 21 to 200 without a limit.
  var first = Run(20);
  equal(exitRuns, 1, "the exit script ran once");
  check(first.length >= 200, "updates until Escape: " + first.length);
  var limited = first[19] - first[0];
  check(limited >= 800, "19 limited frames took " + limited + " ms");
  var unlimited = first[first.length - 1] - first[19];
  check(unlimited < 2000, "180 unlimited frames took " + unlimited + " ms");

  // Limiting stays off until F1 turns it on again at frame 230.
  var second = Run(20);
  equal(exitRuns, 2, "the exit script ran again");
  check(second.length >= 50, "updates of the second run: " + second.length);
  var last = second.length - 1;
  var again = second[last] - second[last - 15];
  check(again >= 600, "15 limited frames after F1 took " + again + " ms");
  finish();
}
