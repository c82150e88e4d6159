#pragma once
// What a fuzz target asserts: a broken expectation stops the process at once, so libFuzzer
// reports the input as a finding.
inline void Require(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}
