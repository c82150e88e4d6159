/*
 * Cuts a name at its separators and keeps the surviving parts on a stack, which is then joined
 * with "/"; the other two checks look at the characters directly.
 */
#include "files/name_reduction.h"

#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::optional<std::string> ReduceName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      // With "a/../../b" the first ".." removes "a" and the second finds nothing left, so there is
      // no name.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string reduced = !name.empty() && IsSeparator(name[0]) ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) reduced += '/';
    reduced += parts[i];
  }
  return reduced;
}

std::optional<std::string> ReduceRelativeName(std::string_view name) {
  if (!name.empty() && IsSeparator(name[0])) return std::nullopt;
  return ReduceName(name);
}

bool IsPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the zero byte in the searched set; without it the view would end
  // before that byte.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
