// Name reduction: the form in which folder games and packages look names up alike.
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

}  // namespace
