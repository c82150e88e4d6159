// Names that would leave the game's roots: every function that takes a file or folder name
// refuses each of them with its own invalid-name report, whole strings included (a zero byte
// is seen, never cut off before the check).
#include <vector>

#include "messages/message_test.h"

namespace message_test {
namespace {

// The names as script literals. A report formats the name as a C string, so it shows a name
// up to its zero byte.
struct HostileName {
  const char* literal;
  const char* reported;
};

const HostileName kNames[] = {
    {"'~//etc/hostname'", "~//etc/hostname"},
    {"'~///etc/hostname'", "~///etc/hostname"},
    {"'~/\\\\etc\\\\hostname'", "~/\\etc\\hostname"},
    {"'/common//etc/hostname'", "/common//etc/hostname"},
    {"'/common/\\\\etc\\\\hostname'", "/common/\\etc\\hostname"},
    {"'dot.png\\0/../../../etc/hostname'", "dot.png"},
    {"'~/\\0'", "~/"},
};

// Each function with its invalid-name report, "%s" standing for the name.
struct NameTaker {
  const char* call;
  const char* report;
};

const NameTaker kFunctions[] = {
    {"new Image(%s);", "Image constructor failed - invalid filename: '%s'"},
    {"new Surface(%s);", "Surface constructor failed - invalid filename: '%s'"},
    {"surface.save(%s);", "surface.save() failed: Invalid filename: '%s'"},
    {"EvaluateScript(%s);", "Invalid filename: '%s'"},
    {"RequireScript(%s);", "Invalid filename: '%s'"},
    {"EvaluateSystemScript(%s);", "Invalid filename: '%s'"},
    {"RequireSystemScript(%s);", "Invalid filename: '%s'"},
    {"HashFromFile(%s);", "Invalid filename: '%s'"},
    {"new File(%s);", "Invalid filename: '%s'"},
    {"new RawFile(%s);", "Invalid filename: '%s'"},
    {"new Log(%s);", "Log constructor failed - invalid filename: '%s'"},
    {"Vardel.getFileList(%s);", "Invalid directory: '%s'"},
    {"Vardel.getDirectoryList(%s);", "Invalid directory: '%s'"},
};

std::string Fill(const char* pattern, const char* name) {
  std::string text = pattern;
  text.replace(text.find("%s"), 2, name);
  return text;
}

TEST_F(MessageTest, NamesLeavingTheGameAreRefused) {
  const char setup[] = "var surface = new Surface(2, 2, new Color(0, 0, 0));\n";
  for (const NameTaker& function : kFunctions) {
    for (const HostileName& name : kNames) {
      const std::string script = Fill(function.call, name.literal);
      const std::string message = Fill(function.report, name.reported);
      MessageCase test;
      test.script = script.c_str();
      test.message = message.c_str();
      ExpectMessage(test, setup);
    }
  }
}

}  // namespace
}  // namespace message_test
