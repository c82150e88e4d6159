// Log: time-stamped lines, nested blocks indented by two spaces per level, and several
// logs appending to one file.
RequireSystemScript("test.js");

var kStamp = "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) " +
             "\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4}";

// The lines of a log file, read through other/, from which one ".." may climb.
function logLines(name) {
  new RawFile("marker.bin", true).close();
  var file = new RawFile("../logs/" + name);
  var text = file.read(file.getSize()).toString() || "";
  file.close();
  return text.split("\n");
}

// The contents of the lines written since the log was last opened, with their time stamps
// checked and removed.
function contentsOfLastRun(name) {
  var lines = logLines(name);
  var opened = 0;
  for (var i = 0; i < lines.length; ++i) if (/^Log opened: /.test(lines[i])) opened = i;
  check(new RegExp("^Log opened: " + kStamp + "$").test(lines[opened]),
        "the opening line: " + lines[opened]);
  var contents = [];
  var stamped = new RegExp("^" + kStamp + " -- (.*)$");
  for (var j = opened + 1; j < lines.length && lines[j] != ""; ++j) {
    var match = stamped.exec(lines[j]);
    check(match != null, "a stamped line: " + lines[j]);
    contents.push(match ? match[3] : lines[j]);
  }
  equal(lines[lines.length - 1], "", "the last line ends with a line feed");
  return contents;
}

function testBlocks() {
  var log = new Log("game.log");
  log.write("x");
  log.beginBlock("Inner");
  log.write("y");
  log.endBlock();
  log.endBlock();
  log.beginBlock("A");
  log.beginBlock("B");
  log.beginBlock("C");
  log.write("deep");
  log.endBlock();
  log.endBlock();
  log.endBlock();
  log.write(12);
  log.beginBlock(true);
  log.endBlock();
  var expected = ["x", "+Inner", "  y", "-Inner", "+A", "  +B", "    +C", "      deep",
                  "    -C", "  -B", "-A", "12", "+true", "-true"];
  equal(contentsOfLastRun("game.log").join("|"), expected.join("|"), "the lines of game.log");
}

function testSharedFile() {
  var first = new Log("shared.log");
  var second = new Log("shared.log");
  first.write("one");
  second.write("two");
  first.write("three");
  equal(contentsOfLastRun("shared.log").join("|"), "one|two|three",
        "two logs on one file interleave in the order written");
}

function game() {
  testBlocks();
  testSharedFile();
  finish();
}
