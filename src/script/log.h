#pragma once
// CLog: a text file in logs/ that is appended to, with time-stamped lines and nested blocks.
#include <cstdio>
#include <string>
#include <vector>

class CLog {
public:
  CLog() = default;
  ~CLog();
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;

  bool Open(const char* path);  // appends; writes "Log opened: " and the time stamp
  void Write(const std::string& text);
  void BeginBlock(const std::string& name);
  void EndBlock();
  void Close();  // writes "Log closed: " and the time stamp once

private:
  void WriteLine(int depth, const std::string& content);
  std::FILE* stream = nullptr;
  std::vector<std::string> blocks;
};
