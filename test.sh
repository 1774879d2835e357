#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# checks that every source compiles on its own, and runs every test; then the
# thread-sanitizer step, the replay of the fuzz harnesses' inputs and the 32-bit ARM
# builds, whose sanitized tests run under qemu. --tsan, --fuzz or --arm runs only that
# step; --valgrind runs the host program under valgrind, which the default
# run leaves out for its time.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
if [ "${1:-}" = --fuzz ]; then exec tools/test-fuzz-replay.sh; fi
if [ "${1:-}" = --tsan ]; then exec tools/test-tsan.sh; fi
if [ "${1:-}" = --arm ]; then exec tools/test-arm.sh; fi
if [ "${1:-}" = --valgrind ]; then exec tools/test-valgrind.sh; fi
# Line tables (-g1) are all the sanitizers' reports need; full debug information costs
# about a third more compile time in every sanitizer build. Every step builds in unity
# batches (KORVEL_UNITY, about half the test sources' compile time; this first step
# also checks the batches for clashing file-local names), and the test programs run
# whole, not one start per test (KORVEL_TEST_WHOLE_PROGRAMS): see tests/CMakeLists.txt.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DKORVEL_SANITIZE=address -DKORVEL_TESTS=ON -DKORVEL_UNITY=ON -DKORVEL_TEST_WHOLE_PROGRAMS=ON
cmake --build build/test
# A source that uses a header it does not include compiles in a batch that included it
# before, and fails in a build without batches: each joined test source compiles once
# more alone, without code. The product's sources compile alone in the plain ARM build.
tools/include-check.sh build/test tests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
tools/test-tsan.sh
tools/test-fuzz-replay.sh
tools/test-arm.sh
