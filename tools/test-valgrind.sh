#!/usr/bin/env bash
# Runs the host program headless under valgrind's memory checker on the coffee
# machine's image with a short touch script (tools/valgrind/coffee.touch), saving every
# shown frame: any read of unset memory (also pixels that reach a saved frame), invalid
# access, bad free or block lost at the end (definitely or possibly) fails the run, with
# the flags a user would give and one more: valgrind puts its own new and delete in
# place of the program's unless told not to (somalloc=nouserintercepts), and then no
# object comes from the board's heap, so nothing weighed against it is weighed right
# (a button keyboard weighs its keys at nothing and keeps only its first row). Built
# without sanitizers (they cannot run under valgrind). Too slow for every CI run:
# ./test.sh --valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind > /dev/null || tools/install-deps.sh valgrind
cmake -S . -B build/valgrind -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKORVEL_TESTS=OFF
cmake --build build/valgrind --target korvel
rm -rf build/valgrind/frames
env -u DISPLAY -u WAYLAND_DISPLAY valgrind --soname-synonyms=somalloc=nouserintercepts \
    --leak-check=full --error-exitcode=1 --track-origins=yes \
    build/valgrind/korvel --headless --touch tools/valgrind/coffee.touch --frames build/valgrind/frames \
    > build/valgrind/run.log 2>&1 || {
    status=$?
    grep -v '^INFO: ' build/valgrind/run.log | tail -60
    echo "valgrind: the run failed with status $status (log: build/valgrind/run.log)"
    exit "$status"
}
grep -E 'ERROR SUMMARY|(definitely|indirectly|possibly) lost:' build/valgrind/run.log
# Without saved frames the run would not see unset pixels.
frames=$(find build/valgrind/frames -name 'frame_*.png' 2>/dev/null | wc -l)
if [ "$frames" -eq 1 ]; then echo "valgrind: 1 frame saved"; else echo "valgrind: $frames frames saved"; fi
[ "$frames" -gt 0 ] || { echo "valgrind: no frame was saved"; exit 1; }
