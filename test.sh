#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# --fuzz: only the replay of the fuzz harnesses' seeds and regression inputs.
if [ "${1:-}" = --fuzz ]; then exec tools/test-fuzz-replay.sh; fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DKORVEL_SANITIZE=ON -DKORVEL_TESTS=ON
cmake --build build/test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
tools/test-fuzz-replay.sh
