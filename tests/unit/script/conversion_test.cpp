// The argument conversions as natives meet them, the results as scripts see them, and the
// file-name rule.
#include <cmath>

#include "script/script_fixture.h"

namespace {

// The pattern of the natives here: count, convert, return. The && chain stops at the first step
// that fails, so value is read only after the conversion has filled it.
bool ToInt(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ToInt");
  int value;
  return call.Require(1) && call.Int(0, value) && call.ReturnInt(value);
}

// Stricter than ToInt: the table below expects '1' and true to be refused here, while ToInt takes
// '12' and true.
bool ToDouble(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ToDouble");
  double value;
  return call.Require(1) && call.Double(0, value) && call.ReturnNumber(value);
}

bool ToBool(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ToBool");
  bool value;
  return call.Require(1) && call.Bool(0, value) && call.ReturnBool(value);
}

// Text is the one conversion here that takes a plain object, as "[object Object]", and undefined,
// as "undefined".
bool ToText(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ToText");
  std::string value;
  return call.Require(1) && call.String(0, value) && call.ReturnString(value);
}

// null converts successfully to a null pointer, so the script gets false and no error. The root
// keeps the object alive, and the pointer current, if a collection runs.
bool IsObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "IsObject");
  JS::RootedObject value(cx);
  return call.Require(1) && call.Object(0, &value) && call.ReturnBool(value != nullptr);
}

bool IsArray(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "IsArray");
  JS::RootedObject value(cx);
  return call.Require(1) && call.Array(0, &value) && call.ReturnBool(value != nullptr);
}

// The script names must match the names given to NativeCall, because the test takes the name from
// the script text and looks for it in the message. JS_FS_END marks the end of the table for the
// engine.
const JSFunctionSpec kNatives[] = {
    JS_FN("ToInt", ToInt, 1, 0),       JS_FN("ToDouble", ToDouble, 1, 0),
    JS_FN("ToBool", ToBool, 1, 0),     JS_FN("ToText", ToText, 1, 0),
    JS_FN("IsObject", IsObject, 1, 0), JS_FN("IsArray", IsArray, 1, 0),
    JS_FS_END,
};

struct ConversionCase {
  const char* call;      // script expression
  const char* expected;  // the result as text, or the first report after "!"
  const char* typeWord;  // of the argument message on failure
};

// 12.6 rounds to 13, and -2147483648 is the lowest 32-bit integer. 4294967296 is 2 to the power 32
// and is refused instead of wrapping to 0. For numbers null counts as an object. IsArray('s') has
// two rows because it prints both an object and an array message, and a row looks for one of them.
const ConversionCase kCases[] = {
    {"ToInt(12)", "12", nullptr},
    {"ToInt('12')", "12", nullptr},
    {"ToInt(true)", "1", nullptr},
    {"ToInt(12.6)", "13", nullptr},
    {"ToInt(-2147483648)", "-2147483648", nullptr},
    {"ToInt(undefined)", "!Invalid integer.", "integer"},
    {"ToInt('abc')", "!Invalid integer.", "integer"},
    {"ToInt(4294967296)", "!Invalid integer.", "integer"},
    {"ToInt({})", "!Invalid integer (parameter is an object)", "integer"},
    {"ToInt(null)", "!Invalid integer (parameter is an object)", "integer"},
    {"ToDouble(1.5)", "1.5", nullptr},
    {"ToDouble(3)", "3", nullptr},
    {"ToDouble('1')", "!Invalid double.", "double"},
    {"ToDouble(true)", "!Invalid double.", "double"},
    {"ToDouble(undefined)", "!Invalid double.", "double"},
    {"ToDouble(null)", "!Invalid double (parameter is an object)", "double"},
    {"ToBool(0)", "false", nullptr},
    {"ToBool('x')", "true", nullptr},
    {"ToBool([])", "!Invalid boolean (parameter is an object)", "boolean"},
    {"ToText(12)", "12", nullptr},
    {"ToText({})", "[object Object]", nullptr},
    {"ToText(undefined)", "undefined", nullptr},
    {"IsObject({})", "true", nullptr},
    {"IsObject(null)", "false", nullptr},
    {"IsObject(1)", "!Invalid object (parameter is not an object)", "Object"},
    {"IsArray([1])", "true", nullptr},
    {"IsArray({})", "!Invalid array (parameter is not an array)", "Array"},
    {"IsArray('s')", "!Invalid object (parameter is not an object)", "Array"},
    {"IsArray('s')", "!Invalid array (parameter is not an array)", "Array"},
};

class ConversionTest : public ScriptTest {
protected:
  // The natives are added after the base class has set up, and anew for each test.
  void SetUp() override {
    ScriptTest::SetUp();
    Define(kNatives);
  }
};

TEST_F(ConversionTest, ArgumentsConvertOrReportTwice) {
  for (const ConversionCase& test : kCases) {
    SCOPED_TRACE(test.call);
    testing::internal::CaptureStdout();
    std::string value = Value(test.call);
    std::string printed = testing::internal::GetCapturedStdout();
    // Without the "!" mark the call must succeed and print nothing.
    if (test.expected[0] != '!') {
      EXPECT_EQ(value, test.expected);
      EXPECT_EQ(printed, "");
      continue;
    }
    EXPECT_EQ(value, "<failed>");
    // The first report is looked for in the printed text, since the last error holds the later
    // one. The line feeds on both sides pin the whole message: "Invalid integer." does not match
    // the longer text about an object. Adding 1 skips the "!".
    EXPECT_NE(printed.find(std::string("\n\n") + (test.expected + 1) + "\n"), std::string::npos)
        << printed;
    // Keeps the characters before the parenthesis: in "ToInt({})" it is at index 5, which leaves
    // "ToInt".
    std::string name(test.call, std::string(test.call).find('('));
    // Rows marked "!" need a typeWord, because adding a null pointer to a string is undefined.
    EXPECT_NE(script.GetLastError().find(name + " - Argument 0, invalid " + test.typeWord +
                                         "...\n\""),
              std::string::npos)
        << script.GetLastError();
  }
}

// The argument message shows the value as ArgString would, but is made without running
// script: an object's own toString is never called.
TEST_F(ConversionTest, ArgumentMessagesDescribeValuesWithoutScript) {
  // Nested arrays are flattened, while null, undefined, holes and an array inside itself become
  // empty text. So [1, [2, 3], null, undefined, 'a', , true] reads "1,2,3,,,a,,true". An object
  // inside an array gets the fixed "[object Object]", and a symbol gives nothing.
  const struct {
    const char* call;
    const char* described;
  } cases[] = {
      {"ToInt({toString: function () { throw new Error('called'); }})", "[object Object]"},
      {"ToInt([1, [2, 3], null, undefined, 'a', , true])", "1,2,3,,,a,,true"},
      {"ToInt([{toString: function () { return 'x'; }}])", "[object Object]"},
      {"(function () { var a = [1]; a.push(a, 2); return ToInt(a); })()", "1,,2"},
      {"ToInt(function f() { return 1; })", "function f() { return 1; }"},
      {"ToDouble(Symbol('s'))", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.call);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Value(test.call), "<failed>");
    testing::internal::GetCapturedStdout();
    const std::string& error = script.GetLastError();
    // The 4 skips the three dots and the line feed, leaving the quoted value and its final line
    // feed to compare.
    EXPECT_EQ(error.substr(error.find("...\n") + 4), "\"" + std::string(test.described) + "\"\n");
  }
}

// The comparison runs in the script, so no conversion to text can hide a rounded value. 2147483647
// is the largest 32-bit integer; single precision would turn it into 2147483648.
TEST_F(ConversionTest, IntegersReachScriptsExactly) {
  EXPECT_EQ(Value("ToInt(2000000000) === 2000000000"), "true");
  EXPECT_EQ(Value("ToInt(-2000000000) === -2000000000"), "true");
  EXPECT_EQ(Value("ToInt(2147483647) === 2147483647"), "true");
}

// \xe9 is a single byte here and must arrive as the single character 233. Character 0x141 loses
// its high bits and becomes 0x41, the letter "A".
TEST_F(ConversionTest, StringsAreEightBitBothWays) {
  // A Latin-1 byte in the source, through a native and back.
  EXPECT_EQ(Value("ToText('caf\xe9').charCodeAt(3)"), "233");
  EXPECT_EQ(Value("ToText('caf\xe9')"), "caf\xe9");
  // Characters above 255 keep their low 8 bits.
  EXPECT_EQ(Value("ToText('\\u0141')"), "A");
}

// What counts is the fraction, not the range: 3e9 does not fit in 32 bits and still passes. A
// boolean is not a number here, although ToInt turns true into 1.
TEST(IntegerValueTest, NumbersWithoutFraction) {
  EXPECT_TRUE(IsIntegerValue(JS::Int32Value(-3)));
  EXPECT_TRUE(IsIntegerValue(JS::DoubleValue(3e9)));
  EXPECT_FALSE(IsIntegerValue(JS::DoubleValue(3.5)));
  EXPECT_FALSE(IsIntegerValue(JS::DoubleValue(std::nan(""))));
  EXPECT_FALSE(IsIntegerValue(JS::DoubleValue(INFINITY)));
  EXPECT_FALSE(IsIntegerValue(JS::UndefinedValue()));
  EXPECT_FALSE(IsIntegerValue(JS::BooleanValue(true)));
}

// One leading "../" passes and a second does not; after "~/" or "/common/" a step up is refused
// too. Other absolute paths, a leading backslash and the empty path fail, and so does "a...png",
// which has two dots in a row inside a name.
TEST(ValidPathTest, OneStepUpFromAResourceFolderAtMost) {
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"a.png", true},         {"../a.png", true},          {"~/a.png", true},
      {"/common/a.png", true}, {"sub/dir/a.png", true},     {"../../a.png", false},
      {"~/../a.png", false},   {"/a.png", false},           {"/common/../a.png", false},
      {"\\a.png", false},      {"", false},                 {"a...png", false},
  };
  for (const auto& test : cases) {
    // The quotes make the empty path visible in a failure message.
    EXPECT_EQ(IsValidPath(test.path), test.valid) << "\"" << test.path << "\"";
  }
}

}  // namespace
