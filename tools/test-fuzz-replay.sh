#!/usr/bin/env bash
# Replays every fuzz harness over its checked-in seeds and the inputs that once
# crashed it (fuzz/regressions/<target>/): a fixed input that crashes again fails
# the run. Builds only the harnesses, the libraries they need and the seeds that
# are not checked in, with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
# Unity batches as in the other steps (CMakeLists.txt); ./test.sh's first step checks them.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_C_FLAGS_RELEASE="-O1 -g1" \
      -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF -DKORVEL_UNITY=ON >/dev/null
cmake --build build/fuzz --target fuzz_all
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Replays one target; its log lines go to build/fuzz/replay-<target>.log.
replay() {
    local t=$1
    local inputs=("fuzz/seeds/$t")
    # Seeds too large to check in (a real font) are written into the build folder.
    [ -d "build/fuzz/fuzz/seeds/$t" ] && inputs+=("build/fuzz/fuzz/seeds/$t")
    [ -d "fuzz/regressions/$t" ] && inputs+=("fuzz/regressions/$t")
    # Regressions too large to check in are written into the build folder too.
    [ -d "build/fuzz/fuzz/regressions/$t" ] && inputs+=("build/fuzz/fuzz/regressions/$t")
    echo "$(grep -c . <(find "${inputs[@]}" -type f))" >"build/fuzz/replay-$t.count"
    # -runs=0: each input once, no mutation, whole (up to 16 MB); the log lines go
    # nowhere. An input that once hung (a loop of 2^32 steps takes 20 s and more)
    # fails the replay when it takes 10 s again; what libFuzzer saves of a slow or
    # failing input goes into the build folder.
    # A replay schedules nothing, so libFuzzer's entropic bookkeeping (a scan of the
    # rare features for every feature an input touches) is left out.
    build/fuzz/fuzz/fuzz_"$t" -runs=0 -entropic=0 -close_fd_mask=1 -max_len=16777216 -timeout=10 \
        -artifact_prefix="build/fuzz/replay-$t-" "${inputs[@]}" >"build/fuzz/replay-$t.log" 2>&1
}
# The harnesses replay side by side, as many at a time as there are cores: one of them
# (the dialog reader's, over hundreds of inputs) takes as long as all the others.
targets=()
declare -A pids
for seeds in fuzz/seeds/*/; do
    t=$(basename "$seeds")
    targets+=("$t")
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    replay "$t" &
    pids[$t]=$!
done
failed=0
for t in "${targets[@]}"; do
    if wait "${pids[$t]}"; then
        echo "fuzz replay of $t: $(cat "build/fuzz/replay-$t.count") inputs, no finding"
    else
        cat "build/fuzz/replay-$t.log"
        echo "FAILED: fuzz replay of $t" >&2
        failed=1
    fi
done
exit $failed
