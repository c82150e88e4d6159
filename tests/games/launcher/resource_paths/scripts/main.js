// Resource names: a plain name is looked up in the resource folder (scripts/ here), "~/"
// starts at the game's root, "/common/" at the shared folder below the base directory, and
// one ".." leads from the resource folder up to the root of a folder game (package entries
// are matched by their exact path, so it does not apply there).
RequireSystemScript("test.js");

function game() {
  var inPackage = Vardel.getDirectoryList().indexOf("scripts") < 0;
  var cases = [
    ["value.js", "scripts"],
    ["~/value.js", "root"],
    ["/common/value.js", "common"],
    ["/common/sub/value.js", "common sub"],
  ];
  if (!inPackage) cases.push(["../value.js", "root"]);
  for (var i = 0; i < cases.length; ++i) {
    equal(EvaluateScript(cases[i][0]), cases[i][1], cases[i][0]);
  }
  // The shared folder was left again: the verdict lands in the game's own folder.
  finish();
}
