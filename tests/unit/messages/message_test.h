#pragma once
// The message tests: every case is one line of script that must end its run with exactly the
// expected reports, each formatted as the error reporter formats it, and the line after it
// must never run. Each case runs in a run of its own, as every run of a game starts afresh.
#include <string>

#include "messages/message_fixture.h"

namespace message_test {

// The file every case runs as.
constexpr const char* kCaseFile = "case.js";

// One case: the script, and the reports it must end with. `message` is the last report, the
// one that stays as the run's error; `conversion` is the report of a conversion that failed
// before it (a bad argument reports the conversion's message, then the argument message).
// Reports come from `file` and `line`, the case's own line unless the case runs another
// script. `after`, when given, is a condition that holds once the run has ended; `printed`
// is what the engine prints before the reports besides them.
struct MessageCase {
  const char* script;
  const char* message;
  const char* conversion = nullptr;
  const char* file = kCaseFile;
  int line = 1;
  const char* after = nullptr;
  const char* printed = "";
};

// A report as the error reporter prints and keeps it: a message that ends in a line feed has
// no header.
inline std::string Report(const std::string& message, const std::string& file, int line) {
  std::string header;
  if (message.empty() || message.back() != '\n') {
    header = "Script error in '" + file + "', line: " + std::to_string(line) + "\n\n";
  }
  return header + message + "\n";
}

class MessageTest : public ::testing::Test {
protected:
  // Runs every case in a run of its own (a ScriptRun, or another run with a `script`), after
  // `setup` (which must succeed).
  template <typename Run = ScriptRun, size_t N>
  static void ExpectMessages(const MessageCase (&cases)[N], const std::string& setup = "") {
    for (const MessageCase& test : cases) ExpectMessage<Run>(test, setup);
  }

  template <typename Run = ScriptRun>
  static void ExpectMessage(const MessageCase& test, const std::string& setup) {
    SCOPED_TRACE(test.script);
    Run run;
    ASSERT_NE(run.script.GetContext(), nullptr) << "the script engine did not start";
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

  // `condition` holds in the run: a script that throws unless it does must succeed.
  template <typename Run>
  static void ExpectAfterwards(Run& run, const std::string& condition) {
    const std::string check = "if (!(" + condition + ")) throw new Error('');";
    testing::internal::CaptureStdout();
    const bool holds = run.script.Evaluate(check, "after.js");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(holds) << "does not hold afterwards: " << condition;
  }

  // A file below the game folder, or a system script.
  static void WriteGameFile(const std::string& path, const std::string& text) {
    WriteFile(BaseDirectory() / "game" / path, text);
  }
  static void WriteSystemScript(const std::string& name, const std::string& text) {
    WriteFile(BaseDirectory() / "system/scripts" / name, text);
  }
};

}  // namespace message_test
