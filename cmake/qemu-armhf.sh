#!/bin/sh
# Runs a program of the armhf cross build under qemu's user-mode emulator.
#
# The cross compiler's C library and loader live in /usr/arm-linux-gnueabihf; the armhf
# packages bring a second C library to /lib/arm-linux-gnueabihf. The prefix and the
# library path make the emulated loader take the cross compiler's C library, which the
# programs were linked against (with the other one every thread start crashes).
#
# The leak checker stops the program's threads through ptrace, which the emulator does
# not offer, so sanitized programs run without it. The sanitizers read their options
# from the process's own environment, which is the emulator's: it is set here, after
# the options given, so that it wins.
#
# A 32-bit process has 4 GB of addresses for the program, the sanitizer's shadow and
# its quarantine of freed blocks; a long test program that allocates many bitmaps
# ran the emulator's mappings past the top of what the sanitizer accepts as program
# memory, where it reports a bogus error and hangs. A small quarantine keeps the
# address space in bounds; use-after-free is still found for recently freed blocks.
#
# The sanitizer records where each block was allocated and freed. On ARM it walks
# those stacks with the slow unwinder by default, which takes two thirds of the
# sanitized tests' time under the emulator. The fast one finds the same faults with
# the same stack at the fault, but of the allocation and the free it shows only the
# allocator's own frame (it cannot step out of the runtime's frames). The host's
# sanitizer run has those stacks whole; for a fault only ARM shows, a run with
# ASAN_OPTIONS=fast_unwind_on_malloc=0 has them too (the options given win).
ASAN_OPTIONS="fast_unwind_on_malloc=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}:detect_leaks=0:quarantine_size_mb=16" \
    exec qemu-arm -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/lib "$@"
