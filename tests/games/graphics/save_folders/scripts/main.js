// Surface.save makes the images folder that its write needs: in a folder game that has none,
// and in a package game's working folder below packages/.
RequireSystemScript("test.js");

function game() {
  var pattern = new Surface(3, 2, new Color(10, 200, 30));
  pattern.point(2, 1, new Color(250, 5, 60));
  // A missing file would end the run on the error screen, so it is loaded only once saved.
  if (equal(pattern.save("made.png"), true, "save makes images/ and writes images/made.png")) {
    var loaded = new Surface("made.png");
    equal(loaded.width + "x" + loaded.height, "3x2", "the saved file loads");
    equal(loaded.colorAt(2, 1).red, 250, "with its pixels");
  }
  equal(pattern.save("made.png"), true, "a second save finds the folder made");
  equal(pattern.save("missing/made.png"), false, "folders inside images/ are the game's own");
  finish();
}
