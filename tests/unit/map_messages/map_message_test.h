#pragma once
// The map engine's message tests: each case is one line of script run after a setup in a run
// of its own with a map engine, and must end with exactly the expected reports (as the
// message tests of the other natives do, tests/unit/messages/message_test.h). Cases that fail
// inside the map engine run as its update script, so their report is carried by the engine's.
#include <string>

#include "map_messages/map_run.h"

namespace map_message_test {

using message_test::kCaseFile;
using message_test::MessageCase;
using message_test::Report;

// The report of a script run inside the map engine, which has no file name.
inline std::string Inner(const std::string& message) { return Report(message, "(no filename)", 1); }

class MapMessageTest : public message_test::MessageTest {
protected:
  // Each case in a run of its own with a map engine.
  template <size_t N>
  static void ExpectMessages(const MessageCase (&cases)[N], const std::string& setup) {
    MessageTest::ExpectMessages<MapRun>(cases, setup);
  }
  static void ExpectMessage(const MessageCase& test, const std::string& setup) {
    MessageTest::ExpectMessage<MapRun>(test, setup);
  }
};

}  // namespace map_message_test
