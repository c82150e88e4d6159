// The core functions: script loading, garbage collection, hashes, and the Vardel object.
RequireSystemScript("test.js");

function testScriptLoading() {
  equal(EvaluateScript("counted.js"), "counted 1", "EvaluateScript gives the script's value");
  equal(EvaluateScript("counted.js"), "counted 2", "EvaluateScript evaluates every time");
  equal(RequireScript("counted.js"), undefined, "RequireScript skips a script evaluated before");
  equal(countedRuns, 2, "evaluations of counted.js");

  equal(RequireScript("once.js"), 42, "RequireScript gives the script's value");
  equal(RequireScript("once.js"), undefined, "RequireScript of a name loaded before");
  equal(onceRuns, 1, "RequireScript evaluates once");
  RequireScript("./once.js");
  equal(onceRuns, 2, "./once.js is another name than once.js");

  equal(EvaluateScript("/common/shared.js"), "shared", "a game script from /common/");

  equal(EvaluateSystemScript("counter.js"), "system 1", "EvaluateSystemScript");
  equal(EvaluateSystemScript("counter.js"), "system 2", "EvaluateSystemScript again");
  equal(RequireSystemScript("counter.js"), undefined, "RequireSystemScript after an evaluation");
  equal(systemRuns, 2, "evaluations of the system script");
  equal(RequireSystemScript("test.js"), undefined, "RequireSystemScript of test.js again");
}

// An exception of an evaluated script reaches the caller, and loading goes on.
function testEvaluationExceptions() {
  var caught = null;
  try {
    EvaluateScript("throws.js");
  } catch (error) {
    caught = error;
  }
  check(caught instanceof Error, "the exception of throws.js was caught");
  equal(caught && caught.message, "thrown on purpose", "the message of the caught exception");

  caught = null;
  try {
    RequireScript("throws.js");
  } catch (error) {
    caught = error;
  }
  check(caught instanceof Error, "a failed script is not kept as evaluated");
  equal(throwsRuns, 2, "evaluations of throws.js");

  caught = null;
  try {
    EvaluateScript("syntax_error.js");
  } catch (error) {
    caught = error;
  }
  check(caught instanceof SyntaxError, "a syntax error of an evaluated script can be caught");

  equal(EvaluateScript("counted.js"), "counted 3", "loading goes on after caught exceptions");
}

function testGarbageCollect() {
  var kept = new ByteArray("kept");
  equal(GarbageCollect(), undefined, "GarbageCollect() gives undefined");
  equal(kept.toString(), "kept", "a live object survives a collection");
}

function testHashes() {
  var cases = [
    ["", "d41d8cd98f00b204e9800998ecf8427e"],
    ["abc", "900150983cd24fb0d6963f7d28e17f72"],
    ["The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"],
    ["\xe9t\xe9", "70b06e3087350c8c4fc3f13e741879f3"],
    [123, "202cb962ac59075b964b07152d234b70"],
  ];
  for (var i = 0; i < cases.length; ++i) {
    equal(HashFromString(cases[i][0]), cases[i][1], "HashFromString(" + cases[i][0] + ")");
  }

  // More than one 4096-byte block.
  var pattern = new ByteArray(5000);
  for (var j = 0; j < pattern.length; ++j) pattern[j] = (j * 7 + 3) % 256;
  var file = new RawFile("pattern.bin", true);
  file.write(pattern);
  file.close();
  equal(HashFromFile("pattern.bin"), "33d9712cc5eb0bf18a41ed54a908e412", "HashFromFile");
  equal(pattern.hash(), "33d9712cc5eb0bf18a41ed54a908e412", "ByteArray.hash of the same bytes");
}

function testVersion() {
  equal(Vardel.getVersion(), 1.13, "getVersion");
  equal(Vardel.getVersion(1, 2), 1.13, "getVersion ignores arguments");
  equal(Vardel.getVersionString(), "v1.13", "getVersionString");
}

function testTime() {
  var first = Vardel.getTime();
  var second = Vardel.getTime();
  equal(typeof first, "number", "getTime gives a number");
  equal(first, Math.floor(first), "getTime gives whole milliseconds");
  check(first >= 0, "getTime is not negative: " + first);
  check(second >= first, "getTime does not go back");
}

function testGameList() {
  var games = Vardel.getGameList();
  equal(games.length, 1, "one installed game");
  var game = games[0];
  equal(game.name, "Core functions", "game name");
  equal(game.directory, "core", "game directory");
  equal(game.author, "Vardel tests", "game author");
  equal(game.description, "Script loading, hashes and the Vardel object", "game description");
  equal(Object.keys(game).join(","), "name,directory,author,description", "game properties");
  game.name = "changed";
  equal(game.name, "Core functions", "game properties are read-only");
}

function count(list, name) {
  var found = 0;
  for (var i = 0; i < list.length; ++i) if (list[i] == name) ++found;
  return found;
}

function testListings() {
  var unsaved = new File("unsaved.ini");
  unsaved.write("key", "value");
  equal(count(Vardel.getFileList(), "unsaved.ini"), 1, "getFileList lists an unsaved File");
  equal(count(Vardel.getFileList("save"), "unsaved.ini"), 1, "getFileList(\"save\")");
  unsaved.flush();
  equal(count(Vardel.getFileList(), "unsaved.ini"), 1, "a flushed open File is listed once");
  unsaved.close();

  equal(Vardel.getDirectoryList("dirs").join(","), "Alpha,beta,gamma",
        "getDirectoryList: folders without dot names, sorted byte-wise");
  equal(Vardel.getFileList("dirs").join(","), "file.txt", "getFileList: plain files only");
  equal(Vardel.getDirectoryList("missing").length, 0, "a missing folder has no folders");
  equal(Vardel.getFileList("missing").length, 0, "a missing folder has no files");
  var root = Vardel.getDirectoryList();
  check(count(root, "scripts") == 1 && count(root, "dirs") == 1,
        "getDirectoryList() lists the game folder: " + root.join(","));
}

function game() {
  testScriptLoading();
  testEvaluationExceptions();
  testGarbageCollect();
  testHashes();
  testVersion();
  testTime();
  testGameList();
  testListings();
  finish();
  Vardel.exit();
  check(false, "Vardel.exit() returned to the script");
  finish();
}
