#!/usr/bin/env bash
# Builds for the panel's processor (32-bit ARM with NEON, 4-byte pointers and size_t):
# plainly everything but the tests (the libraries, the application and the host
# program), each source on its own, as without unity batches, so that a source that
# does not include what it uses fails here (./test.sh checks the test sources); and the
# tests with AddressSanitizer and UndefinedBehaviorSanitizer, which run under qemu. The tests run once, sanitized: a plain run repeated the same tests at
# the same optimisation for a third of the step's time. Installs the cross compilers, qemu and the armhf
# libraries when missing.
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
# Cheap flags: the step checks the 32-bit build, not its speed.
arm_build() {
    cmake -S . -B "$1" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
          -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" -DKORVEL_BENCH=OFF "${@:3}"
    cmake --build "$1" --target "$2"
}
arm_build build/arm all -DKORVEL_SANITIZE= -DKORVEL_TESTS=OFF -DKORVEL_UNITY=OFF
# Only the test programs and what they need, in unity batches, as on the host, whose
# first step checks the batches (CMakeLists.txt).
arm_build build/arm-sanitize korvel_tests -DKORVEL_SANITIZE=address -DKORVEL_TESTS=ON -DKORVEL_UNITY=ON
# A program that hangs under the emulator fails after a bound instead of holding the
# run until CI's own limit.
ctest --test-dir build/arm-sanitize --output-on-failure -j "$(nproc)" --timeout 900
