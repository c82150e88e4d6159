// The typed binder on a kind of its own (a Box that can be closed): internal names, the order
// of the checks, optional and typed arguments, records closed by a conversion, accessors and
// the shared function objects of a kind.
#include <memory>
#include <optional>
#include <string>

#include "script/binder.h"
#include "script/script_fixture.h"
#include "script/script_registry.h"

namespace {

// The C++ record behind a script object. Closing clears the flag and leaves the record in place,
// so a later call can still find it and report it as closed.
struct Box {
  explicit Box(int value) : value(value) {}
  int value;
  bool open = true;
};

}  // namespace

// Tells the binder how to treat Box. A specialization cannot be declared inside the unnamed
// namespace, because the primary template lives outside it, so that namespace is closed before
// this point and reopened after it.
template <>
struct WrappedKind<Box> : HeapKind<Box> {
  static constexpr const char* kName = "Box";
  static constexpr JSClass kClass = WrappedClassOf<Box>("Box");
  // When this answers false at the moment of the check, the call fails with kClosedMessage.
  static bool IsLive(const Box& box) { return box.open; }
  static constexpr const char* kClosedMessage = "box is closed!";
  // The default moment of the check for this kind: together with `this`, before the arguments are
  // counted. An entry in the method table can choose another moment.
  static constexpr LiveCheck kLiveCheck = LiveCheck::kWithThis;
  static void ReportInvalid(JSContext* cx, JS::HandleValue) {
    ReportScriptError(cx, "Invalid box object");
  }
};

namespace {

// The new script object takes over the record through the unique_ptr. If creation fails, box is
// null and the && returns false without using it.
bool BoxConstructor(NativeCall& call, int value) {
  JSObject* box = CreateWrapped(call.cx, std::make_unique<Box>(value));
  return box && call.ReturnObject(box);
}

// One required and one optional argument. With times left out the factor is 1, so add(3) on a Box
// of 2 gives 5; add('3', 2) gives 2 + 3 * 2 = 8.
bool BoxAdd(NativeCall& call, Box& box, int amount, std::optional<int> times) {
  box.value += amount * times.value_or(1);
  return call.ReturnInt(box.value);
}

// Converting the argument to text can run a script's toString, which may close this very box
// before the body starts. The tests of closed records rely on that.
bool BoxLabel(NativeCall& call, const Box& box, const std::string& text) {
  return call.ReturnString(text + std::to_string(box.value));
}

// The binder unwraps the argument as it does `this`, so an object that is not a Box fails before
// the body runs. The other box keeps its value.
bool BoxPut(NativeCall& call, Box& box, const Box& other) {
  box.value += other.value;
  return call.ReturnInt(box.value);
}

// Registered with LiveCheck::kNever, so it also runs on a closed box, where it changes nothing.
bool BoxClose(NativeCall& call, Box& box) {
  box.open = false;
  return call.Done();
}

// Returns the internal name the binder built for the call, which lets a script read it.
bool BoxName(NativeCall& call, const Box&) { return call.ReturnString(call.Name()); }

int BoxGetValue(NativeCall&, const Box& box) { return box.value; }

// The check comes before the assignment, so a refused value leaves the box as it was. A setter
// returns bool because it can fail; the getter returns the plain value.
bool BoxSetValue(NativeCall& call, Box& box, int value) {
  if (value < 0) return call.Fail("negative box");
  box.value = value;
  return true;
}

// BoxAdd and BoxLabel each appear twice, with the live check at different moments. The internal
// name follows the script name, not the C++ function, so reports tell the entries apart: vsBoxAdd
// and vsBoxAddAfterArguments. Scripts see the order of this table in getOwnPropertyNames.
const NativeSpec kBoxMethods[] = {
    Method<BoxName>("whoAmI"),
    Method<BoxAdd>("add"),
    Method<BoxAdd, LiveCheck::kAfterArguments>("addAfterArguments"),
    Method<BoxLabel>("label"),
    Method<BoxLabel, LiveCheck::kAfterCount>("labelAfterCount"),
    Method<BoxPut>("put"),
    Method<BoxClose, LiveCheck::kNever>("close"),
};

// "size" has no setter, and its flags lack JSPROP_ENUMERATE, so Object.keys leaves it out while
// getOwnPropertyNames still lists it.
const PropertySpec kBoxProperties[] = {
    Property<BoxGetValue, BoxSetValue>("value"),
    Property<BoxGetValue>("size", JSPROP_PERMANENT),
};

bool NameOf(NativeCall& call) { return call.ReturnString(call.Name()); }

// The type of each argument as the native sees it.
bool Kinds(NativeCall& call, JS::HandleValue any, JS::HandleObject object, ArrayArg array,
           std::optional<bool> flag, std::optional<double> number) {
  // Writes one word per argument. Kinds(0, {}, [1], 0, 2.5) gives "value object array false 2":
  // the second 0 becomes false, and int() cuts 2.5 to 2. An optional argument that was not passed
  // prints "-".
  std::string text = any.isUndefined() ? "undefined" : "value";
  text += object ? " object" : " null";
  text += array.object ? " array" : " none";
  text += flag ? (*flag ? " true" : " false") : " -";
  text += number ? " " + std::to_string(int(*number)) : " -";
  return call.ReturnString(text);
}

// Whether collections are allowed once the argument is converted.
bool CollectionAllowed(NativeCall& call, const std::string&) {
  return call.ReturnBool(call.script->gcAllowed);
}

const NativeSpec kGlobalFunctions[] = {
    Function<NameOf>("NameOf"),
    Function<Kinds>("Kinds"),
    Function<CollectionAllowed>("CollectionAllowed"),
};

// The same native three times: with the name made by the rule, with a name set by the table, and
// with a declared count that differs from its own count of none.
const NativeSpec kShelfFunctions[] = {
    Function<NameOf>("whoAmI"),
    Function<NameOf>("special").Named("vsShelfSomethingElse"),
    Function<NameOf>("wide").Declared(3),
};

// The && stops at the first registration that fails and passes the failure on.
bool RegisterBinderTest(ScriptRegistry& registry) {
  return registry.WrappedClass<Box>(Constructor<BoxConstructor>(), kBoxMethods, kBoxProperties) &&
         registry.StaticObject("Shelf", kShelfFunctions) && registry.Functions(kGlobalFunctions);
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid for each fixture that receives it.
const std::vector<ScriptRegistration>& BinderRegistrations() {
  static const std::vector<ScriptRegistration> registrations = {
      {"binder test", RegisterBinderTest}};
  return registrations;
}

class BinderTest : public ScriptTest {
protected:
  BinderTest() : ScriptTest(BinderRegistrations()) {}

  // The last report of a failing script, without its header.
  std::string Report(const std::string& text) {
    // Reports are also printed, so the output is captured to keep it out of the test log.
    testing::internal::CaptureStdout();
    bool succeeded = Run(kSetup + text, "case.js");
    testing::internal::GetCapturedStdout();
    // Text that no report contains, so a script that succeeds by mistake shows up as a mismatch.
    if (succeeded) return "<succeeded>";
    const std::string& error = script.GetLastError();
    size_t start = error.find("\n\n");
    // The header ends at the first blank line: "Script error in 'case.js', line: 2", two line
    // feeds, then the message. Skipping both line feeds leaves the message; an error without a
    // blank line is returned whole.
    return start == std::string::npos ? error : error.substr(start + 2);
  }

  static constexpr const char* kSetup =
      "function closedBox() { var box = new Box(1); box.close(); return box; }\n";
};

// The rule is "vs", the object's name, then the script name with a capital first letter: whoAmI on
// Shelf becomes vsShelfWhoAmI. Global functions keep their plain name, and the constructor reports
// as BoxConstructor.
TEST_F(BinderTest, InternalNamesFollowTheRuleUnlessTheTableNamesThem) {
  EXPECT_EQ(Value("NameOf()"), "NameOf");
  EXPECT_EQ(Value("Shelf.whoAmI()"), "vsShelfWhoAmI");
  EXPECT_EQ(Value("Shelf.special()"), "vsShelfSomethingElse");
  EXPECT_EQ(Value("new Box(1).whoAmI()"), "vsBoxWhoAmI");
  EXPECT_EQ(Report("Box();"), "BoxConstructor called with less than 1 parameters\n");
}

// Optional arguments do not count towards length: Kinds takes five arguments, two of them
// optional, so it declares 3. NameOf requires none, and Declared(3) raises that to 3 for "wide".
TEST_F(BinderTest, DeclaredCountsAreTheRequiredOnesUnlessTheTableSaysOtherwise) {
  EXPECT_EQ(Value("Box.length"), "1");
  EXPECT_EQ(Value("new Box(1).add.length"), "1");
  EXPECT_EQ(Value("Kinds.length"), "3");
  EXPECT_EQ(Value("Shelf.wide.length"), "3");
}

// Several cases break two rules at once, so the report tells which check came first.
// closedBox().labelAfterCount() is closed and also lacks an argument, and the count is reported.
TEST_F(BinderTest, ChecksComeInTheirOrder) {
  const struct {
    const char* script;
    const char* report;
  } cases[] = {
      // `this` first, then the count.
      {"({add: new Box(1).add}).add();", "vsBoxAdd called on invalid object\n"},
      {"new Box(1).add();", "vsBoxAdd called with less than 1 parameters\n"},
      // A closed record: with `this`, after the count, or after the conversions.
      {"closedBox().add();", "box is closed!\n"},
      {"closedBox().labelAfterCount();",
       "vsBoxLabelAfterCount called with less than 1 parameters\n"},
      {"closedBox().labelAfterCount('x');", "box is closed!\n"},
      {"closedBox().addAfterArguments({});",
       "vsBoxAddAfterArguments - Argument 0, invalid integer...\n\"[object Object]\"\n"},
      {"closedBox().addAfterArguments(1);", "box is closed!\n"},
      // Conversions in order; an optional argument that is passed is converted.
      {"new Box(1).add({}, {});",
       "vsBoxAdd - Argument 0, invalid integer...\n\"[object Object]\"\n"},
      {"new Box(1).add(1, 'x');", "vsBoxAdd - Argument 1, invalid integer...\n\"x\"\n"},
      {"new Box(1).add(1, undefined);",
       "vsBoxAdd - Argument 1, invalid integer...\n\"undefined\"\n"},
      {"new Box(1).put({});", "vsBoxPut - Argument 0, invalid Box...\n\"[object Object]\"\n"},
      {"Kinds(1, 5, []);", "Kinds - Argument 1, invalid Object...\n\"5\"\n"},
      {"Kinds(1, null, {});", "Kinds - Argument 2, invalid Array...\n\"[object Object]\"\n"},
      {"Kinds(1, null, [], {});", "Kinds - Argument 3, invalid boolean...\n\"[object Object]\"\n"},
  };
  for (const auto& test : cases) EXPECT_EQ(Report(test.script), test.report) << test.script;
}

TEST_F(BinderTest, ArgumentsArriveByTheirTypes) {
  EXPECT_EQ(Value("new Box(2).add(3)"), "5");
  EXPECT_EQ(Value("new Box(2).add('3', 2)"), "8");
  EXPECT_EQ(Value("new Box(2).put(new Box(5))"), "7");
  EXPECT_EQ(Value("Kinds(undefined, null, [])"), "undefined null array - -");
  EXPECT_EQ(Value("Kinds(0, {}, [1], 0, 2.5)"), "value object array false 2");
}

// The box is still open when `this` is checked and closes during the conversion of the argument.
// The check therefore has to be made again after the conversions, or the native would work on a
// closed record.
TEST_F(BinderTest, ARecordClosedByAConversionIsNotUsed) {
  EXPECT_EQ(Report("var box = new Box(1);\n"
                   "box.label({toString: function () { box.close(); return 'x'; }});"),
            "box is closed!\n");
  EXPECT_EQ(Report("var box = new Box(1);\n"
                   "box.labelAfterCount({toString: function () { box.close(); return 'x'; }});"),
            "box is closed!\n");
  EXPECT_EQ(Value("(function () { var box = new Box(1);\n"
                  "  box.close();\n"
                  "  return box.close() === undefined; })()"),
            "true");
}

// A method replaces the conversion's own message with one naming the argument; a setter has a
// single value and keeps the first message.
TEST_F(BinderTest, AccessorsConvertWithoutTheArgumentMessage) {
  EXPECT_EQ(Value("(function () { var box = new Box(1); box.value = '7'; return box.value; })()"),
            "7");
  EXPECT_EQ(Report("new Box(1).value = {};"), "Invalid integer (parameter is an object)\n");
  EXPECT_EQ(Report("new Box(1).value = -1;"), "negative box\n");
  // No setter: an assignment changes nothing.
  EXPECT_EQ(Value("(function () { var box = new Box(4); box.size = 9; return box.size; })()"), "4");
  // On an object of another kind they do nothing.
  EXPECT_EQ(Value("Object.getOwnPropertyDescriptor(new Box(1), 'value').get.call({})"),
            "undefined");
  EXPECT_EQ(Value("Object.getOwnPropertyDescriptor(new Box(1), 'value').set.call({}, 3)"),
            "undefined");
}

TEST_F(BinderTest, AccessorsLeaveCollectionsAsTheyAre) {
  // The getter runs inside the native's conversion; the native still holds its values.
  EXPECT_EQ(Value("(function () { var box = new Box(3);\n"
                  "  return CollectionAllowed({toString: function () { return '' + box.value; }});"
                  "})()"),
            "false");
  // Once the script is done, collections are allowed again.
  EXPECT_TRUE(script.gcAllowed);
}

// The functions are own properties of each box, yet one function object serves them all. Names
// come in table order, methods before properties, and only "value" is enumerable.
TEST_F(BinderTest, ObjectsOfAKindShareTheirFunctionsAndShape) {
  EXPECT_EQ(Value("new Box(1).add === new Box(2).add"), "true");
  EXPECT_EQ(Value("new Box(1).hasOwnProperty('add') && new Box(1).hasOwnProperty('value')"),
            "true");
  EXPECT_EQ(Value("Object.getOwnPropertyNames(new Box(1)).join()"),
            "whoAmI,add,addAfterArguments,label,labelAfterCount,put,close,value,size");
  EXPECT_EQ(Value("Object.keys(new Box(1)).join()"), "value");
  EXPECT_EQ(Value("new Box(1) instanceof Box"), "true");
  // Each object keeps its own record.
  EXPECT_EQ(Value("(function () { var a = new Box(1), b = new Box(2); a.value = 5;"
                  "  return a.value + ',' + b.value; })()"),
            "5,2");
}

}  // namespace
