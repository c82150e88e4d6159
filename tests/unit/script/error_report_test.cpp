// How errors reach lastError: the header with file and line, the message, the source line;
// reports from natives that scripts cannot catch; the generic messages of the natives.
#include "script/script.h"
#include "script/script_fixture.h"

namespace {

// At namespace scope because natives are plain functions that cannot reach the fixture.
bool catchBlockRan = false;

// Lets a script raise a native report with a text of its choice; Fail makes the report and gives
// the result that ends the script.
bool Report(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "Report");
  std::string message;
  if (!call.Require(1) || !call.String(0, message)) return false;
  return call.Fail(message);
}

bool Caught(JSContext* cx, unsigned argc, JS::Value* vp) {
  catchBlockRan = true;
  return NativeCall(cx, argc, vp, "Caught").Done();
}

// Scripts know this native as SetPlace, and that name, given to NativeCall, is the one in the
// reports. It stores nothing; only its argument checks matter.
bool SetX(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "SetPlace");
  std::string name;
  int x;
  if (!call.Require(2) || !call.String(0, name) || !call.Int(1, x)) return false;
  return call.Done();
}

// Unlike Fail, Failure ends the text with a line feed of its own.
bool Fails(JSContext* cx, unsigned argc, JS::Value* vp) {
  return NativeCall(cx, argc, vp, "Fails").Failure("Fails() failed");
}

bool Quit(JSContext* cx, unsigned argc, JS::Value* vp) {
  return NativeCall(cx, argc, vp, "Quit").StopQuietly();
}

// Returns false with no exception set and no report made, so the engine ends the script without a
// message.
bool FailSilently(JSContext* cx, unsigned argc, JS::Value* vp) { return false; }

// Objects made by the scripts in these tests do not have this class, so KindMethod has an object
// to refuse.
const JSClass kKind = {"Kind", kWrappedClassFlags, nullptr, nullptr, nullptr, nullptr};

bool KindMethod(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsKindMethod");
  // This has already reported the wrong object when it gives null, so the native just passes the
  // failure on.
  if (!call.This<int>(&kKind)) return false;
  return call.Done();
}

const JSFunctionSpec kNatives[] = {
    JS_FN("Report", Report, 1, 0),
    JS_FN("Caught", Caught, 0, 0),
    JS_FN("SetPlace", SetX, 2, 0),
    JS_FN("Fails", Fails, 0, 0),
    JS_FN("Quit", Quit, 0, 0),
    JS_FN("FailSilently", FailSilently, 0, 0),
    JS_FN("KindMethod", KindMethod, 0, 0),
    JS_FS_END,
};

class ErrorReportTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Define(kNatives);
    // The flag outlives a test, so it is cleared before each one.
    catchBlockRan = false;
  }
};

// The text consists of the header, the engine's message and the source line, so its start and its
// end are compared separately and the middle is only searched.
TEST_F(ErrorReportTest, SyntaxErrorOnTheFirstLineNamesFileAndLineOne) {
  EXPECT_FALSE(Run("var = 1;", "scripts/main.js"));
  const std::string& error = script.GetLastError();
  const std::string header = "Script error in 'scripts/main.js', line: 1\n\n";
  ASSERT_EQ(error.compare(0, header.size(), header), 0) << error;
  EXPECT_NE(error.find("SyntaxError"), std::string::npos) << error;
  // The offending source line closes the text.
  const std::string tail = "\nvar = 1;\n";
  EXPECT_EQ(error.compare(error.size() - tail.size(), tail.size(), tail), 0) << error;
  EXPECT_TRUE(script.stopRequested);
}

TEST_F(ErrorReportTest, RunTimeErrorNamesItsLine) {
  EXPECT_FALSE(Run("var a = 1;\nvar b = 2;\nundefinedFunction();", "scripts/game.js"));
  // rfind with position 0 matches only at the very start, so the header must open the text.
  EXPECT_EQ(script.GetLastError().rfind("Script error in 'scripts/game.js', line: 3\n\n", 0), 0u)
      << script.GetLastError();
  EXPECT_NE(script.GetLastError().find("undefinedFunction"), std::string::npos);
}

TEST_F(ErrorReportTest, TextWithoutFileNameAndCompiledScriptsSayNoFilename) {
  EXPECT_FALSE(Run("game(", nullptr));
  EXPECT_EQ(script.GetLastError().rfind("Script error in '(no filename)', line: 1\n\n", 0), 0u);

  // A script that does not compile gives null, so there is nothing to release.
  EXPECT_EQ(script.Compile("if ("), nullptr);
  EXPECT_EQ(script.GetLastError().rfind("Script error in '(no filename)', line: 1\n\n", 0), 0u);

  CScript* compiled = script.Compile("\nReport('from a person script');");
  ASSERT_NE(compiled, nullptr);
  bool stop = false;
  EXPECT_FALSE(compiled->Execute(stop));
  EXPECT_TRUE(stop);
  EXPECT_EQ(script.GetLastError(),
            "Script error in '(no filename)', line: 2\n\nfrom a person script\n");
  // The caller releases each script it got from Compile.
  compiled->Release();
}

// A message that ends in a line feed is taken as already formatted: it gets no header, but one
// more line feed is still added. An empty message keeps its header, so the two line feeds after
// the header and the added one make three.
TEST_F(ErrorReportTest, MessageEndingInLineFeedHasNoHeaderAndEmptyMessageHasOne) {
  EXPECT_FALSE(Run("Report('already formatted\\n');"));
  EXPECT_EQ(script.GetLastError(), "already formatted\n\n");
  EXPECT_FALSE(Run("Report('');", "empty.js"));
  EXPECT_EQ(script.GetLastError(), "Script error in 'empty.js', line: 1\n\n\n");
}

TEST_F(ErrorReportTest, UncaughtExceptionIsFormattedFromItsReport) {
  EXPECT_FALSE(Run("\n\nthrow new Error('no way');", "throw.js"));
  EXPECT_EQ(script.GetLastError(), "Script error in 'throw.js', line: 3\n\nError: no way\n");
}

// A report from a native ends the script without leaving an exception, so the catch block has
// nothing to catch and is skipped.
TEST_F(ErrorReportTest, ReportsFromNativesCannotBeCaught) {
  EXPECT_FALSE(Run("try { Report('uncatchable'); } catch (e) { Caught(); }", "try.js"));
  EXPECT_FALSE(catchBlockRan);
  EXPECT_EQ(script.GetLastError(), "Script error in 'try.js', line: 1\n\nuncatchable\n");
  // A script exception, by contrast, is caught as usual.
  EXPECT_TRUE(Run("try { null.x; } catch (e) { Caught(); }"));
  EXPECT_TRUE(catchBlockRan);
  // The successful run has cleared the error that the first one left.
  EXPECT_EQ(script.GetLastError(), "");
}

TEST_F(ErrorReportTest, PromiseJobsRunAfterTheScriptAndReportToo) {
  EXPECT_TRUE(Run("var order = [];\n"
                  "Promise.resolve().then(function () { order.push('job'); });\n"
                  "order.push('script');"));
  // The join runs in a later script, so the job must have run before the first Run returned. By
  // the same rule, a report from a job makes the Run that queued it fail.
  EXPECT_EQ(Value("order.join()"), "script,job");
  EXPECT_FALSE(Run("Promise.resolve().then(function () {\n  Report('from a job');\n});",
                   "job.js"));
  EXPECT_EQ(script.GetLastError(), "Script error in 'job.js', line: 2\n\nfrom a job\n");
}

// The count is checked before any conversion, so the valid first argument makes no difference.
TEST_F(ErrorReportTest, TooFewParameters) {
  EXPECT_FALSE(Run("SetPlace('bob');", "few.js"));
  EXPECT_EQ(script.GetLastError(),
            "Script error in 'few.js', line: 1\n\nSetPlace called with less than 2 parameters\n");
}

// The conversion reports first, then the call reports which argument it was. Both are printed, but
// each report replaces the last error, so the second remains.
TEST_F(ErrorReportTest, BadArgumentGivesTwoReportsAndTheSecondStays) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Run("SetPlace('bob', {});", "args.js"));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "Script error in 'args.js', line: 1\n\nInvalid integer (parameter is an object)\n"
            "Script error in 'args.js', line: 1\n\n"
            "SetPlace - Argument 1, invalid integer...\n\"[object Object]\"\n");
  EXPECT_EQ(script.GetLastError(),
            "Script error in 'args.js', line: 1\n\n"
            "SetPlace - Argument 1, invalid integer...\n\"[object Object]\"\n");
}

TEST_F(ErrorReportTest, FailureEndsInALineFeedBeforeTheMapEngineError) {
  // With no map engine error the message ends in its line feed, so it has no header.
  EXPECT_FALSE(Run("Fails();", "fail.js"));
  EXPECT_EQ(script.GetLastError(), "Fails() failed\n\n");
}

// The script ends at Quit and the next statement does not run, yet the run counts as a success.
TEST_F(ErrorReportTest, QuietStopSucceedsWithEmptyError) {
  EXPECT_TRUE(Run("Quit(); Report('never reached');"));
  EXPECT_EQ(script.GetLastError(), "");
}

TEST_F(ErrorReportTest, ExecuteStartsFromUnspecifiedErrorAndKeepsTheStop) {
  CScript* silent = script.Compile("FailSilently();");
  ASSERT_NE(silent, nullptr);
  // Starts as true to show that Execute writes it: a failure without a report sets it to false.
  bool stop = true;
  EXPECT_FALSE(silent->Execute(stop));
  EXPECT_FALSE(stop);
  // Execute puts this text in place before it runs the script, and a failure without a report
  // leaves it there.
  EXPECT_EQ(script.GetLastError(), "Unspecified Error");
  silent->Release();

  // After a stop, Execute does not clear it: the next native fails at once.
  CScript* reporting = script.Compile("Report('first');");
  CScript* setter = script.Compile("SetPlace('bob', 1);");
  ASSERT_NE(reporting, nullptr);
  ASSERT_NE(setter, nullptr);
  EXPECT_FALSE(reporting->Execute(stop));
  EXPECT_TRUE(stop);
  EXPECT_FALSE(setter->Execute(stop));
  EXPECT_TRUE(stop);
  // 'bob' is a valid string; its conversion fails because the stop is still in force, and the
  // message blames argument 0.
  EXPECT_NE(script.GetLastError().find("SetPlace - Argument 0, invalid string"),
            std::string::npos);
  reporting->Release();
  setter->Release();
}

// `this` is the plain object o. The report uses the native's own name, vsKindMethod, not the
// property m it was called through.
TEST_F(ErrorReportTest, MethodOnAnObjectOfAnotherKindIsInvalid) {
  EXPECT_FALSE(Run("var o = { m: KindMethod }; o.m();", "invalid.js"));
  EXPECT_EQ(script.GetLastError(),
            "Script error in 'invalid.js', line: 1\n\nvsKindMethod called on invalid object\n");
}

}  // namespace
