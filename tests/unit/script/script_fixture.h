#pragma once
// A script engine per test, with helpers that define test natives and read script values.
// The run context offers fakes of the script loader, the game services, the settings and raw
// files and the logs; a test may set more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <js/PropertyAndElement.h>

#include "script/binding.h"
#include "script/fake_engine.h"
#include "script/run_context.h"
#include "script/script_engine.h"

class ScriptTest : public ::testing::Test {
protected:
  explicit ScriptTest(
      const std::vector<ScriptRegistration>& registrations = ScriptLayerRegistrations())
      : run(MakeRun(*this)), script(run, registrations), cx(script.GetContext()) {}

  void SetUp() override { ASSERT_NE(cx, nullptr) << "the script engine did not start"; }

  void Define(const JSFunctionSpec* functions) {
    JS::RootedObject global(cx, script.GetGlobal());
    ASSERT_TRUE(JS_DefineFunctions(cx, global, functions));
  }

  bool Run(const std::string& text, const char* fileName = "test.js") {
    return script.Evaluate(text, fileName);
  }

  // The value of a script expression, as ArgString gives it; "<failed>" when it fails.
  std::string Value(const std::string& expression) {
    if (!Run("var testResult = (" + expression + ");", "value.js")) return "<failed>";
    JS::RootedObject global(cx, script.GetGlobal());
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, "testResult", &value)) return "<failed>";
    return ArgString(cx, value);
  }

  // Runs `text`; gives "<succeeded>", or its last report without the header.
  std::string Outcome(const std::string& text) {
    testing::internal::CaptureStdout();
    bool succeeded = Run(text, "case.js");
    testing::internal::GetCapturedStdout();
    if (succeeded) return "<succeeded>";
    const std::string& error = script.GetLastError();
    size_t start = error.find("\n\n");
    return start == std::string::npos ? error : error.substr(start + 2);
  }

  static RunContext MakeRun(ScriptTest& test) {
    RunContext run;
    run.scripts = &test.scripts;
    run.games = &test.games;
    run.files = &test.files;
    run.logs = &test.logs;
    return run;
  }

  // The services outlive the script engine, whose objects release what they hold through
  // them when it ends.
  FakeScriptLoader scripts;
  FakeGameServices games;
  FakeFileServices files;
  FakeLogServices logs;
  RunContext run;
  CScriptEngine script;
  JSContext* const cx;
};
