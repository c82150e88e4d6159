/*
 * Ignores SIGPIPE for the whole process and keeps the started flag; stopping clears only the flag.
 */
#include "platform/network.h"

#include <csignal>

namespace {
bool networkStarted = false;
}

bool StartNetwork() {
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) return false;
  networkStarted = true;
  return true;
}

void StopNetwork() { networkStarted = false; }

bool IsNetworkStarted() { return networkStarted; }
