// The file-name rule: what a script may name, and the names that would leave the game's
// folder, the shared folder or the system scripts folder.
#include "script/file_name_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameRule, OneStepUpFromAResourceFolderAtMost) {
  const struct {
    std::string path;
    bool valid;
  } cases[] = {
      {"a.png", true},
      {"../a.png", true},
      {"~/a.png", true},
      {"/common/a.png", true},
      {"sub/dir/a.png", true},
      {"sub\\dir\\a.png", true},
      {"sub//dir/./a.png", true},  // runs of slashes inside a name reduce
      {"~/sub//a.png", true},
      {"/common/sub//a.png", true},
      {"~/", true},
      {"../../a.png", false},
      {"~/../a.png", false},
      {"~/sub/../a.png", false},
      {"/a.png", false},
      {"/common/../a.png", false},
      {"\\a.png", false},
      {"", false},
      {"a...png", false},
      {"..\\..\\a.png", false},
      // A separator right after "~/" or "/common/" would make the rest an absolute name.
      {"~//etc/hostname", false},
      {"~///etc/hostname", false},
      {"~/\\etc\\hostname", false},
      {"/common//etc/hostname", false},
      {"/common/\\etc\\hostname", false},
      {"//etc/hostname", false},
      {"//common/a.png", false},
      // The host would end the name at a zero byte: the name checked would not be the one
      // opened.
      {std::string("a.png\0/../../etc/hostname", 25), false},
      {std::string("~/\0", 3), false},
      {std::string("\0", 1), false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(IsValidPath(test.path), test.valid) << "\"" << test.path << "\"";
  }
}

}  // namespace
