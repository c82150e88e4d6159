// Scripts that close, resize or free an object from inside the conversion of an argument of
// one of its own methods: the natives convert every argument before they use a record and
// check it again afterwards, and argument messages are built without running script.
#include <fstream>
#include <sstream>
#include <string>

#include "script/script_fixture.h"

namespace {

class RecordSafetyTest : public ScriptTest {
protected:
  std::string LogText(const std::string& name) {
    std::ifstream file(logs.PathOf(name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

// A toString that closes the File frees its settings file; the native must not write to it,
// nor to the settings file that a File opened meanwhile got in its place.
TEST_F(RecordSafetyTest, AFileClosedByAConversionIsNotWritten) {
  const char* const cases[] = {
      "f.write({toString: function () { f.close(); g = new File('b.cfg'); return 'k'; }}, 1);",
      "f.write('k', {toString: function () { f.close(); g = new File('b.cfg'); return 'v'; }});",
      "f.read({toString: function () { f.close(); g = new File('b.cfg'); return 'k'; }}, 0);",
      "f.read('k', {toString: function () { f.close(); g = new File('b.cfg'); return 'd'; }});",
  };
  for (const char* test : cases) {
    SCOPED_TRACE(test);
    EXPECT_EQ(Outcome(std::string("var f = new File('a.cfg'), g;\n") + test),
              "file is closed!\n");
    EXPECT_EQ(Value("g.getNumKeys()"), "0");
  }
}

// RawFile and ByteArray arguments convert without running script; the argument message of a
// bad one does not run its toString either, so the object stays as it was.
TEST_F(RecordSafetyTest, ArgumentMessagesRunNoScript) {
  const struct {
    const char* call;
    const char* report;
    const char* after;  // holds when the object is unchanged
  } cases[] = {
      {"raw.setPosition(closer);",
       "vsRawFileSetPosition - Argument 0, invalid integer...\n\"[object Object]\"\n",
       "raw.getSize() === 0"},
      {"raw.read(closer);", "vsRawFileRead - Argument 0, invalid integer...\n\"[object Object]\"\n",
       "raw.getSize() === 0"},
      {"raw.write(closer);",
       "vsRawFileWrite - Argument 0, invalid ByteArray...\n\"[object Object]\"\n",
       "raw.getSize() === 0"},
      {"bytes.slice(emptier);",
       "vsByteArraySlice - Argument 0, invalid integer...\n\"[object Object]\"\n",
       "bytes.length === 4"},
      {"bytes.slice(0, emptier);",
       "vsByteArraySlice - Argument 1, invalid integer...\n\"[object Object]\"\n",
       "bytes.length === 4"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.call);
    EXPECT_EQ(
        Outcome(
            std::string(
                "var raw = new RawFile('r.bin', true);\n"
                "var closer = {toString: function () { raw.close(); return '1'; }};\n"
                "var bytes = new ByteArray(4);\n"
                "var emptier = {toString: function () { bytes.length = 0; return '1'; }};\n") +
            test.call),
        test.report);
    EXPECT_EQ(Value(test.after), "true");
  }
}

// A Log cannot be closed by a script, and it stays alive while its method runs, whatever the
// conversion of its argument does with it.
TEST_F(RecordSafetyTest, ALogWrittenFromItsOwnConversion) {
  ASSERT_TRUE(
      Run("var log = new Log('a.log');\n"
          "log.write({toString: function () { log.write('inner'); log = null; GarbageCollect();"
          "  return 'outer'; }});"))
      << script.GetLastError();
  std::string text = LogText("a.log");
  size_t inner = text.find(" -- inner\n");
  EXPECT_NE(inner, std::string::npos) << text;
  EXPECT_NE(text.find(" -- outer\n", inner), std::string::npos) << text;
}

// Empty strings and arrays copy no bytes (no copy to or from a null buffer).
TEST_F(RecordSafetyTest, EmptyByteArrays) {
  files.rawFiles.files["empty.bin"] = "";
  EXPECT_EQ(Value("new ByteArray('').length"), "0");
  EXPECT_EQ(Value("new ByteArray('', new ByteArray(0), 'ab').length"), "2");
  EXPECT_EQ(Value("new ByteArray(0).concat('', new ByteArray(0)).length"), "0");
  EXPECT_EQ(Value("new RawFile('empty.bin').read(5).length"), "0");
}

// At the interpreter's recursion limit the string conversion fails; its argument message must
// not call the same toString again, which would start the recursion anew at every level.
TEST_F(RecordSafetyTest, ARecursiveToStringEndsInItsArgumentMessage) {
  EXPECT_EQ(
      Outcome("var looping = {toString: function () { return HashFromString(looping); }};\n"
              "HashFromString(looping);"),
      "HashFromString - Argument 0, invalid string...\n\"[object Object]\"\n");
}

}  // namespace
