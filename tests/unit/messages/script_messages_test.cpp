// The reports of the core functions and of the Vardel object: loading scripts, hashing,
// folder lists and ending the game with a message.
#include "messages/message_test.h"

namespace message_test {
namespace {

const MessageCase kCases[] = {
    {"EvaluateScript();", "EvaluateScript called with less than 1 parameters"},
    {"EvaluateScript('../../a.js');", "Invalid filename: '../../a.js'"},
    {"EvaluateScript('missing.js');",
     "EvaluateScript() failed: Could not load script 'missing.js'"},
    {"RequireScript('missing.js');", "RequireScript() failed: Could not load script 'missing.js'"},
    {"EvaluateSystemScript('/common/a.js');", "Invalid filename: '/common/a.js'"},
    {"RequireSystemScript('/a.js');", "Invalid filename: '/a.js'"},
    {"EvaluateSystemScript('missing.js');",
     "EvaluateSystemScript() failed: Could not load script 'missing.js'"},
    {"RequireSystemScript('missing.js');",
     "RequireSystemScript() failed: Could not load script 'missing.js'"},
    // Scripts that load themselves: the 256th nested evaluation is the last one.
    {"EvaluateScript('recurse.js');", "EvaluateScript() recursed too deeply", nullptr, "recurse.js",
     2, "depth === 256"},
    {"RequireScript('require_self.js');", "RequireScript() recursed too deeply", nullptr,
     "require_self.js", 1},
    {"EvaluateSystemScript('evaluate_self.js');", "EvaluateSystemScript() recursed too deeply",
     nullptr, "evaluate_self.js", 1},
    {"RequireSystemScript('require_self.js');", "RequireSystemScript() recursed too deeply",
     nullptr, "require_self.js", 1},
    // A reported error is no exception: the catch block never runs.
    {"try { EvaluateScript('missing.js'); } catch (error) { caught = true; }",
     "EvaluateScript() failed: Could not load script 'missing.js'", nullptr, kCaseFile, 1,
     "typeof caught == 'undefined'"},

    {"HashFromFile('missing.bin');", "HashFromFile could not open 'missing.bin'"},
    {"HashFromFile('~/../a.bin');", "Invalid filename: '~/../a.bin'"},
    {"HashFromString();", "HashFromString called with less than 1 parameters"},

    {"Vardel.getFileList('/save');", "Invalid directory: '/save'"},
    {"Vardel.getDirectoryList('\\\\save');", "Invalid directory: '\\save'"},
    {"Vardel.executeGame();", "vsVardelExecuteGame called with less than 1 parameters"},
    // Ending the game with a message reports it; inside a nested script it ends the whole run.
    {"Vardel.exit('Goodbye from the test');", "Goodbye from the test"},
    {"Vardel.exit('');", ""},
    {"EvaluateScript('exit_nested.js');", "Goodbye from a nested script", nullptr, "exit_nested.js",
     2},
};

TEST_F(MessageTest, CoreFunctions) {
  WriteGameFile("scripts/recurse.js",
                "depth = (typeof depth == 'number' ? depth : 0) + 1;\n"
                "EvaluateScript('recurse.js');\n");
  // A script counts as evaluated only once it has been evaluated, so requiring itself nests.
  WriteGameFile("scripts/require_self.js", "RequireScript('require_self.js');\n");
  WriteGameFile("scripts/exit_nested.js",
                "// Ends the game from inside an evaluated script.\n"
                "Vardel.exit('Goodbye from a nested script');\n");
  WriteSystemScript("evaluate_self.js", "EvaluateSystemScript('evaluate_self.js');\n");
  WriteSystemScript("require_self.js", "RequireSystemScript('require_self.js');\n");
  ExpectMessages(kCases);
}

}  // namespace
}  // namespace message_test
