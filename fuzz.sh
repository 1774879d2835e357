#!/usr/bin/env bash
# Builds the fuzz harnesses with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs a campaign: ./fuzz.sh [TARGET] [SECONDS]. Without a target every harness
# runs in turn. The working corpus grows under build/fuzz/corpus/<target>, started
# from the seeds (checked in, and a font written into build/fuzz); inputs that
# crash are saved under fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")"
target=${1:-all}
seconds=${2:-600}
tools/install-deps.sh
# The same flags as the replay step (tools/test-fuzz-replay.sh), so that one does not
# rebuild every harness after the other (unity batches included); line tables are all
# a report needs.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_C_FLAGS_RELEASE="-O1 -g1" \
      -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF -DKORVEL_UNITY=ON >/dev/null
cmake --build build/fuzz --target fuzz_all
if [ "$target" = all ]; then
    targets=$(ls fuzz/seeds)
else
    targets=$target
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in $targets; do
    corpus=build/fuzz/corpus/$t
    mkdir -p "$corpus" "fuzz/regressions/$t"
    options=()
    case $t in xml_reader|dialog|properties|animations|keyboard_layout) options=(-dict=fuzz/xml.dict) ;; esac
    # A dialog touches tens of thousands of coverage features, and libFuzzer's
    # entropic schedule scans its list of rare ones for each of them on every run:
    # that scan took half of the dialog campaign's time, four times the harness's
    # own work per input. The plain schedule runs the same inputs four times as often.
    case $t in dialog) options+=(-entropic=0) ;; esac
    # The font seed is a whole font of 740 KB; larger inputs are no better fonts.
    case $t in fonts) options=(-max_len=1048576) ;; esac
    seeds=("fuzz/seeds/$t")
    [ -d "build/fuzz/fuzz/seeds/$t" ] && seeds+=("build/fuzz/fuzz/seeds/$t")
    echo "== $t for ${seconds} s"
    build/fuzz/fuzz/fuzz_"$t" "$corpus" "${seeds[@]}" "${options[@]}" \
        -max_total_time="$seconds" -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="fuzz/regressions/$t/"
done
