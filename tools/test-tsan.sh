#!/usr/bin/env bash
# Builds the tests whose code runs on several tasks with ThreadSanitizer (gcc, every
# project source instrumented) and runs each of their programs with the tests
# repeated, so that a rare interleaving gets its chances. Only the test sources
# listed here are built: those that start threads or share state between tasks.
# KORVEL_TSAN_REPEAT sets the repeat count (20).
set -euo pipefail
cd "$(dirname "$0")/.."

thread_tests=(
    platform/HostKernelTest.cpp          # host kernel: tasks, semaphores, heap, the board's run
    platform/HostTouchTest.cpp           # touch driver task
    platform/HostDisplayTest.cpp         # display controller and vertical sync
    core/GUIInputStreamItTest.cpp        # touch callback into the input media
    core/GUICommandHandlerTest.cpp       # Execute from other tasks
    core/GUIComponentManagerTest.cpp     # registry entries other tasks read
    comps/GUITraceTest.cpp               # log from several tasks
    comps/eC_PortTest.cpp                # semaphores, memory, time
    Include/Core/Utils/RefCountTest.cpp  # reference counts from several tasks
    wrappers/GfxEnvVDC0Test.cpp          # display back end and vertical-sync swap
    resources/GUIDataPoolTest.cpp        # data-pool writes from other tasks
)
# The start-up runs the system on its own task: all of its tests share state.
for t in tests/runtime/*Test.cpp; do
    [ -e "$t" ] && thread_tests+=("${t#tests/}")
done
only=$(IFS=';'; echo "${thread_tests[*]}")

programs=$(for t in "${thread_tests[@]}"; do d=$(dirname "$t"); echo "test_${d//\//_}"; done | sort -u)

# Unity batches as in the other steps; this gcc build checks its own (CMakeLists.txt).
# Only the programs that run here are built, with what they need: not the host
# program, nor the scalar loops' program (none of its tests is listed).
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DKORVEL_SANITIZE=thread -DKORVEL_TESTS=ON -DKORVEL_UNITY=ON "-DKORVEL_TEST_ONLY=$only"
cmake --build build/tsan --target $programs

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
repeat=${KORVEL_TSAN_REPEAT:-20}
logs=build/tsan/logs
mkdir -p "$logs"

# Two start-up rows fill the board's heap to its end on the GUI task alone (a long
# text, a large matrix), the pool's table of refused matrices reads matrices of up
# to a million values on one task, and the pool's table of values refused alone
# reads a text of four million characters: the address-sanitizer run covers them, and
# twenty rounds of them here would cost more than the rest of their programs (the
# table alone took three minutes of the step).
heap_end_rows='KorvelStartTest.ALongTextOfTheStartDialogIsLoadedOrRefused'
heap_end_rows+=':VezevoDadezarGUITest.AMatrixBeyondTheBoardsHeapIsRefusedAndTheStartGoesOn'
heap_end_rows+=':DataPoolTest.ARefusedMatrixGoesBackToOneValueAndTheFileGoesOn'
heap_end_rows+=':DataPoolTest.AValueThatDoesNotFitByItselfIsRefusedAloneAndTheOthersKept'

# The programs run side by side, as many at a time as there are cores.
declare -A pids
failed=0
for program in $programs; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    # Death tests fork a threaded program, which the sanitizer cannot follow; the
    # address-sanitizer run covers them.
    build/tsan/tests/"$program" --gtest_repeat="$repeat" --gtest_brief=1 \
        --gtest_filter="-*DeathTest*:$heap_end_rows" >"$logs/$program.log" 2>&1 &
    pids[$program]=$!
done
for program in $programs; do
    if wait "${pids[$program]}"; then
        echo "tsan: $program passed $repeat rounds"
    else
        echo "tsan: $program FAILED, log follows"
        cat "$logs/$program.log"
        failed=1
    fi
done
exit $failed
