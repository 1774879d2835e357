#!/usr/bin/env bash
# Builds the libraries and the tests for the panel's processor (32-bit ARM with NEON,
# 4-byte pointers and size_t), plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the tests of both under qemu. Installs the cross
# compilers, qemu and the armhf libraries when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd dpkg --add-architecture armhf
fi
tools/install-deps.sh g++-arm-linux-gnueabihf qemu-user libgtest-dev:armhf \
    libfreetype-dev:armhf libjpeg-dev:armhf libpng-dev:armhf zlib1g-dev:armhf

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for sanitize in "" address; do
    dir=build/arm
    [ -n "$sanitize" ] && dir=build/arm-sanitize
    # Cheap flags: the step checks the 32-bit build, not its speed. The tests compile in
    # unity batches, as on the host, whose first step checks the batches (CMakeLists.txt).
    cmake -S . -B "$dir" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
          -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" \
          -DKORVEL_SANITIZE="$sanitize" -DKORVEL_TESTS=ON -DKORVEL_BENCH=OFF -DKORVEL_UNITY=ON
    # The plain build makes everything, the host program too; the sanitized one only the
    # test programs and what they need.
    target=all
    [ -n "$sanitize" ] && target=korvel_tests
    cmake --build "$dir" --target "$target"
    # A program that hangs under the emulator fails after a bound instead of holding
    # the run until CI's own limit.
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 900
done
