# The native memory of byte arrays and surfaces is reported to the collector, so a game that
# makes and drops many large ones stays far below what they add up to, and it counts against
# the game's memory limit (ScriptHeapMegabytes of system.ini), so a game that asks for more
# gets the out-of-memory script error instead of the kernel's out-of-memory killer (the other
# ways beyond the limit are message tests). The run of the runner makes one array beyond a
# limit of 64 MiB; check_run then, under the default limit, drops 40 arrays of 64 MiB (2.5 GiB
# in all) and 30 surfaces of 64 MiB (1.9 GiB) and measures the engine's peak resident memory.
ARGS=(-game "$NAME" -parameters "'one_array'")
NO_VERDICT=1
TIMEOUT=30
# Far below 2.5 GiB, with room for the sanitizer build's quarantine of freed memory.
PEAK_LIMIT_MIB=1024

set_heap_megabytes() {
  sed -i "s/^ScriptHeapMegabytes=.*/ScriptHeapMegabytes=$1/" "$BASE/system/system.ini"
}

prepare_base() {
  set_heap_megabytes 64
}

# Runs the engine as run_engine does and prints its peak resident memory in MiB to $PEAK.
run_engine_measured() {
  (cd "$BASE" && timeout -k 5 "$TIMEOUT" python3 -c '
import resource, subprocess, sys
code = subprocess.call(sys.argv[2:])
with open(sys.argv[1], "w") as peak:
    peak.write("%d\n" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024))
sys.exit(code)' "$BASE/peak.txt" "$ENGINE" "$@") >"$OUT" 2>&1
  CODE=$?
  keep_sanitizer_reports
  PEAK=$(cat "$BASE/peak.txt" 2>/dev/null || echo unknown)
}

check_run() {
  expect_exit 0 || { fail "one_array"; return 1; }
  expect_output "Script error in 'scripts/main.js', line: $(line_of main.js "new ByteArray(100")" ||
    { fail "one_array"; return 1; }
  expect_output "out of memory" || { fail "one_array"; return 1; }

  local name
  set_heap_megabytes 1024
  for name in discard_arrays discard_surfaces; do
    rm -f "$GAME/other/verdict.txt"
    run_engine_measured -game "$NAME" -parameters "'$name'"
    expect_exit 0 || return 1
    [ "$(tail -n 1 "$GAME/other/verdict.txt" 2>/dev/null)" = pass ] ||
      fail "$name: $(cat "$GAME/other/verdict.txt" 2>/dev/null)" || return 1
    [ "$PEAK" != unknown ] && [ "$PEAK" -lt "$PEAK_LIMIT_MIB" ] ||
      fail "$name peaked at $PEAK MiB" || return 1
    echo "native memory: $name peaked at $PEAK MiB"
  done
}
