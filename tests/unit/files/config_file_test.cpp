/*
 * Pins down how settings text is split into lines, parsed into sections and keys, and converted to
 * and from numbers. Values are held as text, so a typed write followed by a string read shows the
 * stored form, and a string write followed by a typed read shows the parsing. Reading is not
 * passive: a missing key is stored with its default, which several tests use to detect a lost key
 * through the key count. Files come from memory, so no test here touches the disk.
 */
#include "files/config_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "test_support.h"

namespace {

// Every (section, key, value) of a settings object, found through its key walk and reads.
using Triple = std::tuple<std::string, std::string, std::string>;

// The check inside is an EXPECT because the fatal ASSERT form can be used only in functions
// returning void. After a failed load the test goes on with whatever the object holds.
CConfigFile LoadText(const std::string& text) {
  MemoryFileSystem fileSystem;
  fileSystem.files["game.vgd"] = text;
  CConfigFile config;
  EXPECT_TRUE(config.Load("game.vgd", fileSystem));
  return config;
}

// The result tells whether a line feed ended the line, not whether there was text. The last line
// of "a\nb" arrives together with false, so a loop must use the line before it tests the result.
TEST(ReadLine, SplitsAtLineFeedsAndDropsCarriageReturns) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, bool>> lines;  // each line and the result with it
  };
  const Case cases[] = {
      {"empty file", "", {{"", false}}},
      {"last line without line feed", "a\nb", {{"a", true}, {"b", false}}},
      {"last line with line feed", "a\n", {{"a", true}, {"", false}}},
      {"CR LF", "a\r\nb\r\n", {{"a", true}, {"b", true}, {"", false}}},
      {"CR inside a line", "a\rb\r\r\n", {{"ab", true}, {"", false}}},
      {"lone CR is no line end", "a\rb", {{"ab", false}}},
      {"empty lines", "\n\n", {{"", true}, {"", true}, {"", false}}},
      {"zero byte kept", std::string("a\0b", 3), {{std::string("a\0b", 3), false}}},
  };
  for (const Case& c : cases) {
    MemoryFile file(c.text);
    // One string is reused for all the lines and starts with old text, so a call that appended to
    // it or left it alone would fail.
    std::string line = "stale";
    for (const auto& [expectedLine, expectedMore] : c.lines) {
      EXPECT_EQ(ReadLine(&file, line), expectedMore) << c.name;
      EXPECT_EQ(line, expectedLine) << c.name;
    }
  }
  std::string line = "stale";
  EXPECT_FALSE(ReadLine(nullptr, line));
  EXPECT_EQ(line, "");
}

TEST(ConfigFileLoad, ParsesSectionsKeysAndValues) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Triple> expected;
    int keyCount;
  };
  // A line is split at its first equals sign, so "k=a=b" gives the value "a=b". Blanks at the
  // start of a line are dropped, but those next to the equals sign are kept: "  Driver = x" gives
  // the key "Driver " and the value " x". Text after a closing bracket is ignored, and a header
  // that lacks the bracket runs to the end of its line.
  const Case cases[] = {
      {"unnamed section, then a last line without line feed", "A=1\n[S]\nB=2",
       {{"", "A", "1"}, {"S", "B", "2"}}, 2},
      {"CR LF line ends", "A=1\r\n[S]\r\nB=2\r\n", {{"", "A", "1"}, {"S", "B", "2"}}, 2},
      {"CR inside a value", "A=x\ry\n", {{"", "A", "xy"}}, 1},
      {"case-sensitive sections and keys", "[Video]\nKey=1\nkey=2\n[video]\nKey=3\n",
       {{"Video", "Key", "1"}, {"Video", "key", "2"}, {"video", "Key", "3"}}, 3},
      {"header with leading blanks and trailing text", "  \t[S x]junk=1\nk=v\n",
       {{"S x", "k", "v"}}, 1},
      {"header without closing bracket", "[Open name\nk=v\n", {{"Open name", "k", "v"}}, 1},
      {"value holding equals signs", "k=a=b\n", {{"", "k", "a=b"}}, 1},
      {"blanks around the equals sign belong to key and value", "  Driver = x\n",
       {{"", "Driver ", " x"}}, 1},
      {"empty key and empty value", "=x\ny=\n", {{"", "", "x"}, {"", "y", ""}}, 2},
      {"no comment syntax", ";note\n;k=v\n#a=b\n", {{"", ";k", "v"}, {"", "#a", "b"}}, 2},
      {"lines without equals sign are ignored", "junk\nk=v\n", {{"", "k", "v"}}, 1},
      {"later value replaces earlier", "k=1\nk=2\n", {{"", "k", "2"}}, 1},
      {"repeated headers add to one section", "[S]\na=1\n[T]\n[S]\nb=2\n",
       {{"S", "a", "1"}, {"S", "b", "2"}}, 2},
      {"blank-only line is skipped like an empty one", "a=1\n \t\nb=2\n\nc=3\n",
       {{"", "a", "1"}, {"", "b", "2"}, {"", "c", "3"}}, 3},
      {"empty brackets name the unnamed section", "[S]\na=1\n[]\nb=2\n",
       {{"S", "a", "1"}, {"", "b", "2"}}, 2},
  };
  for (const Case& c : cases) {
    CConfigFile config = LoadText(c.text);
    EXPECT_EQ(config.GetNumKeys(-1), c.keyCount) << c.name;
    for (const auto& [section, key, value] : c.expected) {
      EXPECT_EQ(config.ReadString(section, key, "missing"), value) << c.name << ": " << key;
    }
    // The count is taken again because a read that finds nothing stores "missing" as a new key, so
    // a growing count shows that a key was not where it was expected.
    EXPECT_EQ(config.GetNumKeys(-1), c.keyCount) << c.name << ": a key was missing";
  }
}

TEST(ConfigFileLoad, ReplacesTheContentAndEmptiesOnFailure) {
  MemoryFileSystem fileSystem;
  fileSystem.files["a.ini"] = "x=1\n";
  CConfigFile config;
  config.WriteString("old", "key", "value");
  ASSERT_TRUE(config.Load("a.ini", fileSystem));
  EXPECT_EQ(config.GetNumKeys(-1), 1);
  EXPECT_EQ(config.GetKey(-1, 0), "x");

  // A failed load does not keep the old settings: the key loaded above is gone afterwards. Code
  // that wants to keep them must load into another object first.
  EXPECT_FALSE(config.Load("missing.ini", fileSystem));
  EXPECT_EQ(config.GetNumKeys(-1), 0);
  EXPECT_FALSE(config.Load(nullptr, fileSystem));

  CConfigFile constructed("a.ini", fileSystem);
  EXPECT_EQ(constructed.ReadInt("", "x", 0), 1);
}

TEST(ConfigFile, ReadingAMissingKeyStoresTheDefault) {
  CConfigFile config;
  EXPECT_EQ(config.ReadString("S", "k", "default"), "default");
  // The first read stored "default", so the second one finds the key and its own default has no
  // effect.
  EXPECT_EQ(config.ReadString("S", "k", "other"), "default");
  EXPECT_EQ(config.ReadInt("S", "n", 5), 5);
  EXPECT_EQ(config.ReadString("S", "n", ""), "5");
  EXPECT_EQ(config.ReadDouble("S", "d", 0.25), 0.25);
  EXPECT_EQ(config.ReadString("S", "d", ""), "0.25");
  EXPECT_TRUE(config.ReadBool("S", "b", true));
  EXPECT_EQ(config.ReadString("S", "b", ""), "1");
  config.WriteString("S", "k", "new");
  EXPECT_EQ(config.ReadString("S", "k", "default"), "new");
  // The four keys are k, n, d and b, each created by its first read. Writing k again replaced its
  // value and added nothing.
  EXPECT_EQ(config.GetNumKeys(-1), 4);
}

// Parsing skips leading white space, takes an optional sign and then digits, and stops at the
// first other character, so "0x10" gives 0 and "3.9" gives 3. Numbers outside the range of int are
// clamped to its nearest end. The default of 7 is never returned, since the key exists even when
// its text is no number. The lowest int is spelled as a subtraction because 2147483648 does not
// fit an int.
TEST(ConfigFile, ReadIntTakesTheLeadingDecimalNumber) {
  const std::pair<const char*, int> cases[] = {
      {"42", 42},         {"  -17", -17},     {"+8", 8},          {"\t\v\f 3", 3},
      {"12abc", 12},      {"abc", 0},         {"", 0},            {"-", 0},
      {"- 5", 0},         {"0x10", 0},        {"3.9", 3},         {"-0", 0},
      {"2147483647", 2147483647},             {"-2147483648", -2147483647 - 1},
      {"2147483648", 2147483647},             {"-2147483649", -2147483647 - 1},
      {"99999999999999999999999", 2147483647}, {"-99999999999999999999999", -2147483647 - 1},
  };
  CConfigFile config;
  for (const auto& [text, expected] : cases) {
    config.WriteString("", "n", text);
    EXPECT_EQ(config.ReadInt("", "n", 7), expected) << '"' << text << '"';
  }
}

// Only decimal notation counts: "0x1p4" stops after its zero, where the C library's strtod would
// give 16. A comma ends the number, so "3,5" is 3. A value too large for a double becomes an
// infinity with its sign.
TEST(ConfigFile, ReadDoubleTakesTheLeadingDecimalNumber) {
  const std::pair<const char*, double> cases[] = {
      {"0.1", 0.1},     {" -2.5e3x", -2500}, {"1.2e+06", 1.2e6}, {".5", 0.5},
      {"+7.", 7},       {"abc", 0},          {"", 0},            {"0x1p4", 0},
      {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL}, {"inf", HUGE_VAL}, {"3,5", 3},
  };
  CConfigFile config;
  for (const auto& [text, expected] : cases) {
    config.WriteString("", "d", text);
    EXPECT_EQ(config.ReadDouble("", "d", 9), expected) << '"' << text << '"';
  }
  // NaN is unequal even to itself, so it cannot be a row of the table above.
  config.WriteString("", "d", "nan");
  EXPECT_TRUE(std::isnan(config.ReadDouble("", "d", 0)));
}

// Doubles are written with six significant digits, so 1234567 becomes "1.23457e+06" and would read
// back as 1234570. Only values that fit in six digits, such as 0.1 and 1200000, are expected to
// come back equal.
TEST(ConfigFile, NumbersAreWrittenAsText) {
  const std::pair<double, const char*> doubles[] = {
      {0.1, "0.1"},           {1200000, "1.2e+06"},   {123456, "123456"},
      {1234567, "1.23457e+06"}, {0.0001, "0.0001"},   {0.00001, "1e-05"},
      {-2.5, "-2.5"},         {100, "100"},           {0, "0"},
      {HUGE_VAL, "inf"},
  };
  CConfigFile config;
  for (const auto& [value, text] : doubles) {
    config.WriteDouble("", "d", value);
    EXPECT_EQ(config.ReadString("", "d", ""), text);
  }
  config.WriteDouble("", "d", 0.1);
  EXPECT_EQ(config.ReadDouble("", "d", 0), 0.1);
  config.WriteDouble("", "d", 1200000);
  EXPECT_EQ(config.ReadDouble("", "d", 0), 1200000);

  config.WriteInt("", "i", -2147483647 - 1);
  EXPECT_EQ(config.ReadString("", "i", ""), "-2147483648");
  config.WriteBool("", "b", true);
  EXPECT_EQ(config.ReadString("", "b", ""), "1");
  config.WriteBool("", "b", false);
  EXPECT_EQ(config.ReadString("", "b", ""), "0");
}

TEST(ConfigFile, ReadBoolIsAnIntegerTest) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true}, {"2", true}, {"-1", true}, {"0", false},
      {"yes", false}, {"true", false}, {"", false}, {"0.9", false},
  };
  CConfigFile config;
  for (const auto& [text, expected] : cases) {
    config.WriteString("", "b", text);
    // The default is the opposite of the expected result, so a row passes only if the stored text
    // decides. Text that is no number, such as "yes" or "true", counts as 0 and therefore false.
    EXPECT_EQ(config.ReadBool("", "b", !expected), expected) << '"' << text << '"';
  }
}

// The index runs through the sections in byte order of their names, here "", "B", "a" and "empty",
// and not in the order of writing. The key at index 3 is itself empty and looks just like an index
// out of range, so a walk has to be bounded by GetNumKeys and not by an empty name.
TEST(ConfigFile, KeysAreWalkedAcrossAllSections) {
  CConfigFile config;
  config.WriteString("a", "d", "2");
  config.WriteString("", "b", "1");
  config.WriteString("B", "c", "3");
  config.ReadString("empty", "", "");  // a key named "" in its own section
  EXPECT_EQ(config.GetNumKeys(-1), 4);
  EXPECT_EQ(config.GetNumKeys(0), 0);
  const std::pair<int, const char*> keys[] = {{0, "b"}, {1, "c"}, {2, "d"}, {3, ""}, {4, ""},
                                               {-1, ""}};
  for (const auto& [index, key] : keys) {
    EXPECT_EQ(config.GetKey(-1, index), key) << index;
  }
  EXPECT_EQ(config.GetKey(0, 0), "");
}

}  // namespace
