// Helpers of the test games: RequireSystemScript("test.js").
//
// check() and equal() record the checks that fail; waitFor() waits for what input brings;
// finish() writes other/verdict.txt with one "FAIL: ..." line per failed check and then
// "pass", or "fail" when any check failed.
// The runner passes a game whose verdict ends in "pass".

var TestFailures = [];

// A value as a failure line shows it: its type, then the value (strings quoted).
function TestDescribe(value) {
  var text;
  try {
    text = typeof value == "string" ? JSON.stringify(value) : String(value);
  } catch (error) {
    text = "(no text: " + error + ")";
  }
  return (value === null ? "null" : typeof value) + " " + text;
}

// Records a failure when `condition` is false; gives the condition.
function check(condition, text) {
  if (!condition) TestFailures.push(text);
  return !!condition;
}

// Records a failure unless `actual` and `expected` are strictly equal, so of one type
// (NaN equals NaN here).
function equal(actual, expected, text) {
  var same = actual === expected || (actual !== actual && expected !== expected);
  if (!same) {
    TestFailures.push(text + ": got " + TestDescribe(actual) + ", expected " +
                      TestDescribe(expected));
  }
  return same;
}

// Waits, pumping the window at every step, until `ready()` holds; false when it still does not
// after ten seconds.
function waitFor(ready) {
  var end = Vardel.getTime() + 10000;
  while (!ready()) {
    if (Vardel.getTime() > end) return false;
  }
  return true;
}

// Writes the verdict; it may be called again, and then rewrites it.
function finish() {
  var lines = "";
  for (var i = 0; i < TestFailures.length; ++i) lines += "FAIL: " + TestFailures[i] + "\n";
  lines += TestFailures.length == 0 ? "pass\n" : "fail\n";
  var file = new RawFile("verdict.txt", true);
  file.write(new ByteArray(lines));
  file.close();
}
