#pragma once
// Start and stop of socket use. POSIX sockets need no library start; starting only marks
// networking as available (the engine configuration may forbid it).
bool StartNetwork();  // ignores SIGPIPE, so a send to a closed peer is an error, not an exit
void StopNetwork();   // harmless when networking was never started
bool IsNetworkStarted();
