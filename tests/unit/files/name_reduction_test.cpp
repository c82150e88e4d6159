// Name reduction: the form in which folder games and packages look names up alike, and the
// names that stay below the folder they are looked up in.
#include "files/name_reduction.h"

#include <gtest/gtest.h>

namespace {

TEST(NameReduction, ReducesOrRefusesEachName) {
  struct Case {
    std::string name;
    std::optional<std::string> reduced;
  };
  const Case cases[] = {
      {"images/a.png", "images/a.png"},
      {"images/../images/a.png", "images/a.png"},
      {"a/../b", "b"},
      {"a/b/../../c", "c"},
      {"images//a.png", "images/a.png"},
      {"images\\\\a.png", "images/a.png"},
      {"scripts\\main.js", "scripts/main.js"},
      {"./images/./a.png", "images/a.png"},
      {"images/", "images"},
      {"a/..", ""},
      {"", ""},
      {".", ""},
      {"..a/b..", "..a/b.."},  // dots inside a part are part of the name
      {"...", "..."},
      {"/common/a.png", "/common/a.png"},
      {"//etc/hostname", "/etc/hostname"},
      {"\\etc\\hostname", "/etc/hostname"},
      {"/a/../b", "/b"},
      {"..", std::nullopt},
      {"../a.png", std::nullopt},
      {"a/../../b", std::nullopt},
      {"/..", std::nullopt},
      {"images/.\\..\\..", std::nullopt},
      {std::string("a.png\0.js", 9), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReduceName(c.name), c.reduced) << '"' << c.name << '"';
  }
}

// Below a root: the rest of "~/" and "/common/" names, and system script names.
TEST(NameReduction, RelativeNamesStayBelowTheirFolder) {
  struct Case {
    std::string name;
    std::optional<std::string> reduced;
  };
  const Case cases[] = {
      {"a.png", "a.png"},
      {"sub//dir/./a.png", "sub/dir/a.png"},
      {"sub/../a.png", "a.png"},
      {"", ""},
      {"/etc/hostname", std::nullopt},
      {"//etc/hostname", std::nullopt},
      {"\\etc\\hostname", std::nullopt},
      {"../a.png", std::nullopt},
      {"sub/../../a.png", std::nullopt},
      {std::string("a.png\0/../../x", 14), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReduceRelativeName(c.name), c.reduced) << '"' << c.name << '"';
  }
}

TEST(NameReduction, PlainFileNamesHaveOnePart) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"standard32.so", true},   {"my game", true},      {"..so", true},
      {"", false},               {".", false},           {"..", false},
      {"../../lib/libz.so.1", false}, {"/usr/lib/libz.so.1", false},
      {"sub/driver.so", false},  {"sub\\driver.so", false},
      {std::string("driver.so\0x", 11), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainFileName(c.name), c.plain) << '"' << c.name << '"';
  }
}

}  // namespace
