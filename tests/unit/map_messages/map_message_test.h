#pragma once
// The map engine's message tests: each case is one line of script run after a setup in a run
// of its own with a map engine, and must end with exactly the expected reports (as the
// message tests of the other natives do, tests/unit/messages/message_test.h). Cases that fail
// inside the map engine run as its update script, so their report is carried by the engine's.
#include <string>

#include "map_messages/map_run.h"

namespace map_message_test {

using message_test::kCaseFile;
using message_test::MessageCase;
using message_test::Report;

// The report of a script run inside the map engine, which has no file name.
inline std::string Inner(const std::string& message) { return Report(message, "(no filename)", 1); }

class MapMessageTest : public ::testing::Test {
protected:
  // Each case in a run of its own: its last report, the reports before it (`printed`, the
  // nested ones included) and that the line after it never ran.
  template <size_t N>
  static void ExpectMessages(const MessageCase (&cases)[N], const std::string& setup) {
    for (const MessageCase& test : cases) ExpectMessage(test, setup);
  }

  static void ExpectMessage(const MessageCase& test, const std::string& setup) {
    SCOPED_TRACE(test.script);
    MapRun run;
    ASSERT_TRUE(run.script.Evaluate(setup, "setup.js")) << run.script.GetLastError();
    testing::internal::CaptureStdout();
    const bool succeeded =
        run.script.Evaluate(std::string(test.script) + "\ncaseWentOn = true;\n", kCaseFile);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string last = Report(test.message, test.file, test.line);
    const std::string first = test.conversion ? Report(test.conversion, test.file, test.line) : "";
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(printed, test.printed + first + last);
    EXPECT_EQ(run.script.GetLastError(), last);
    ExpectAfterwards(run, "typeof caseWentOn == 'undefined'");
    if (test.after) ExpectAfterwards(run, test.after);
  }

  static void ExpectAfterwards(MapRun& run, const std::string& condition) {
    const std::string check = "if (!(" + condition + ")) throw new Error('');";
    testing::internal::CaptureStdout();
    const bool holds = run.script.Evaluate(check, "after.js");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(holds) << "does not hold afterwards: " << condition;
  }
};

}  // namespace map_message_test
