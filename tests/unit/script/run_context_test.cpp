// The run context's hooks and services as natives meet them: the extra error text of
// ReportFailure, the stop request of the natives that end a run, and script loading through
// the script loader.
#include "script/script_fixture.h"

namespace {

// Takes the Failure path of NativeCall, where the message is followed by whatever
// run.extraErrorText returns.
bool Fails(JSContext* cx, unsigned argc, JS::Value* vp) {
  return NativeCall(cx, argc, vp, "Fails").Failure("Fails() failed");
}

const JSFunctionSpec kNatives[] = {JS_FN("Fails", Fails, 0, 0), JS_FS_END};

class RunContextTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Define(kNatives);
    // The hook only counts, so a test can go on evaluating in the same engine after a run was
    // asked to stop.
    run.stopRequest = [this] { ++stopRequests; };
  }
  int stopRequests = 0;
};

TEST_F(RunContextTest, FailureCarriesTheExtraErrorText) {
  run.extraErrorText = [] { return std::string("Person 'bob' does not exist"); };
  EXPECT_FALSE(Run("Fails();", "fail.js"));
  EXPECT_EQ(script.GetLastError(),
            "Script error in 'fail.js', line: 1\n\nFails() failed\nPerson 'bob' does not exist\n");
  // An empty extra text still leaves its line break, hence the two newlines at the end; this time
  // the expected error has no heading with file and line.
  run.extraErrorText = [] { return std::string(); };
  EXPECT_FALSE(Run("Fails();", "fail.js"));
  EXPECT_EQ(script.GetLastError(), "Fails() failed\n\n");
}

struct EndOfRunCase {
  const char* call;
  bool succeeds;      // the evaluation's result
  const char* error;  // lastError afterwards
};

TEST_F(RunContextTest, EndingARunRequestsTheStop) {
  const EndOfRunCase cases[] = {
      {"Vardel.exit();", true, ""},
      {"Vardel.exit('Goodbye');", false, "Script error in 'end.js', line: 1\n\nGoodbye\n"},
      {"Vardel.restart();", true, ""},
      {"Vardel.executeGame('other');", true, ""},
  };
  for (const EndOfRunCase& test : cases) {
    SCOPED_TRACE(test.call);
    // The cases share one engine and one fixture, so the count starts again for each.
    stopRequests = 0;
    // `after` is 0 before the call and would become 1 if the script went on; it stays 0 even where
    // the evaluation counts as a success.
    EXPECT_EQ(Run(std::string("var after = 0; ") + test.call + " after = 1;", "end.js"),
              test.succeeds);
    EXPECT_EQ(script.GetLastError(), test.error);
    EXPECT_EQ(stopRequests, 1);
    EXPECT_EQ(Value("after"), "0");
  }
  // Totals over all four cases: the two exits add neither a restart nor a game.
  EXPECT_EQ(games.restarts, 1);
  EXPECT_EQ(games.executed, std::vector<std::string>{"other"});
}

// count.js counts its own evaluations in the global `loads`. The second RequireScript finds the
// name in `evaluated` and leaves it at 1, while EvaluateScript runs the text regardless and makes
// it 2. The system script of the same name is recorded under "system/count.js", so the earlier
// load does not hide it.
TEST_F(RunContextTest, ScriptsLoadThroughTheScriptLoader) {
  scripts.texts["count.js"] = "var loads = (typeof loads == 'number') ? loads + 1 : 1;";
  scripts.texts["system/count.js"] = "var systemLoads = 1;";
  EXPECT_TRUE(Run("RequireScript('count.js'); RequireScript('count.js');"));
  EXPECT_EQ(Value("loads"), "1");
  EXPECT_TRUE(Run("EvaluateScript('count.js');"));
  EXPECT_EQ(Value("loads"), "2");
  EXPECT_TRUE(Run("RequireSystemScript('count.js');"));
  EXPECT_EQ(Value("systemLoads"), "1");
  EXPECT_EQ(scripts.evaluated, (std::set<std::string>{"count.js", "system/count.js"}));
  EXPECT_FALSE(Run("RequireScript('missing.js');", "load.js"));
  EXPECT_EQ(script.GetLastError(),
            "Script error in 'load.js', line: 1\n\n"
            "RequireScript() failed: Could not load script 'missing.js'\n");
}

}  // namespace
