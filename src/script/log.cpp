/*
 * Appends time-stamped lines to a text file, indented by the number of blocks open at the time.
 * Open starts a session and Close ends it; in between, Write, BeginBlock and EndBlock derive a
 * depth from the stack of block names and hand it to WriteLine. With no stream open, WriteLine
 * drops the text.
 */
#include "script/log.h"

#include <time.h>

namespace {

// The local time as "Www Mmm dd hh:mm:ss yyyy", with English names whatever the locale.
std::string TimeStamp() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[32];
  snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", kDays[local.tm_wday % 7],
           kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
           local.tm_sec, local.tm_year + 1900);
  return text;
}

}  // namespace

CLog::~CLog() { Close(); }

bool CLog::Open(const char* path) {
  // Ends a session still open on this object, so its stream is not leaked and nesting restarts at
  // depth 0.
  Close();
  stream = std::fopen(path, "a");
  if (!stream) return false;
  std::fprintf(stream, "Log opened: %s\n", TimeStamp().c_str());
  std::fflush(stream);
  return true;
}

void CLog::Write(const std::string& text) {
  WriteLine(static_cast<int>(blocks.size()), text);
}

void CLog::BeginBlock(const std::string& name) {
  blocks.push_back(name);
  // The name is already on the stack, hence the less one: an outermost "+" line has no indent,
  // text inside it two spaces.
  WriteLine(static_cast<int>(blocks.size()) - 1, "+" + name);
}

void CLog::EndBlock() {
  if (!stream || blocks.empty()) return;
  // Written before the pop, so "-" lines up with its "+".
  WriteLine(static_cast<int>(blocks.size()) - 1, "-" + blocks.back());
  blocks.pop_back();
}

void CLog::Close() {
  blocks.clear();
  if (!stream) return;
  std::fprintf(stream, "Log closed: %s\n", TimeStamp().c_str());
  std::fclose(stream);
  stream = nullptr;
}

// Write failures are ignored: a log must never stop the game.
void CLog::WriteLine(int depth, const std::string& content) {
  if (!stream) return;
  std::string line = TimeStamp() + " -- " + std::string(2 * depth, ' ') + content + "\n";
  std::fwrite(line.data(), 1, line.size(), stream);
  // Flushed per line, so lines already written are not lost in the stream's buffer if the process
  // dies.
  std::fflush(stream);
}
