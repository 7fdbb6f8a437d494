#!/usr/bin/env bash
# run-tests.sh [--sanitizers]
# Set-up, build, then every test, headless; with --sanitizers, in the build
# with AddressSanitizer and UndefinedBehaviorSanitizer, where any finding
# (leaks included) ends the test that made it and fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh "$@"
build=build
if [ "${1:-}" = --sanitizers ]; then
  build=build-sanitizers
  # Whole stacks, through Qt's libraries too, so that the suppressions of
  # Qt's own leaks match on Qt's frames.
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
fi
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
