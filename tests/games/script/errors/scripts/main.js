// Each case ends the run with one reported error, which no script can catch; test.sh runs
// the cases one by one (the parameter is the case number) and looks for their messages.
RequireSystemScript("test.js");

var depthLog = new Log("depth.log");

var cases = [
  function () { EvaluateScript(); },
  function () { EvaluateScript("../../a.js"); },
  function () { EvaluateScript("missing.js"); },
  function () { RequireScript("missing.js"); },
  function () { EvaluateSystemScript("/common/a.js"); },
  function () { RequireSystemScript("/a.js"); },
  function () { EvaluateSystemScript("missing.js"); },
  function () { RequireSystemScript("missing.js"); },
  function () { EvaluateScript("recurse.js"); },
  function () { RequireScript("require_self.js"); },
  function () { EvaluateSystemScript("evaluate_self.js"); },
  function () { RequireSystemScript("require_self.js"); },
  function () { HashFromFile("missing.bin"); },
  function () { HashFromFile("~/../a.bin"); },
  function () { HashFromString(); },
  function () { Vardel.getFileList("/save"); },
  function () { Vardel.getDirectoryList("\\save"); },
  function () { Vardel.executeGame(); },
  function () { Vardel.exit("Goodbye from the test"); },
  function () { Vardel.exit(""); },
  // Ending the game inside a nested script ends the whole run, not only that script.
  function () { EvaluateScript("exit_nested.js"); },
  // A reported error is not an exception: the catch block never runs.
  function () {
    try {
      EvaluateScript("missing.js");
    } catch (error) {
      Vardel.exit("the reported error was caught");
    }
  },
];

function game(index) {
  runErrorCase(cases, index);
}
