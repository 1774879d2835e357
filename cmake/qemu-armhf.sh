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
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    exec qemu-arm -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/lib "$@"
