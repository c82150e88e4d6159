// The run-time options of the sanitizer build, linked into every program it makes (the top
// CMakeLists.txt adds this file). Options in ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS are
// read after these and win.
//
// A finding ends the program with an exit code of its own, which no program of the engine
// uses, so that a test that expects the engine's fatal exit (code 1) cannot pass on a finding.
// Leaks are looked for when a program returns from main; the engine's exits end the process
// with _Exit (a script may still be running), which skips that check by design.
// verify_asan_link_order is off because the test-game runner starts the engine through
// stdbuf, which preloads its own library ahead of the sanitizer's run time.

#define VARDEL_SANITIZER_EXIT_CODE "66"

extern "C" {

const char* __asan_default_options() {
  return "exitcode=" VARDEL_SANITIZER_EXIT_CODE ":verify_asan_link_order=0:detect_leaks=1"
         ":check_initialization_order=1";
}

const char* __ubsan_default_options() {
  return "exitcode=" VARDEL_SANITIZER_EXIT_CODE ":print_stacktrace=1";
}

const char* __lsan_default_options() {
  return "exitcode=" VARDEL_SANITIZER_EXIT_CODE;
}

}  // extern "C"
