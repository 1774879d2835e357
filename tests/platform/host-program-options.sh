#!/bin/sh
# The host program's refusals, headless: each case names its arguments, the exit
# status it must end with and a word its error output must hold. Arguments: the
# program and a scratch folder.
set -u
program=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
# A file where a folder would have to be, and a folder where the first frame goes.
: > "$scratch/file"
mkdir -p "$scratch/blocked/frame_00001.png"

failures=0
run_case() {
    expected_status=$1
    expected_text=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" > "$scratch/out" 2> "$scratch/err"
    status=$?
    if [ "$status" -ne "$expected_status" ] || ! grep -q -- "$expected_text" "$scratch/err"; then
        echo "FAILED: korvel $* ended with $status (expected $expected_status and \"$expected_text\"):"
        cat "$scratch/err"
        failures=$((failures + 1))
    fi
}

# status  error output holds      arguments
run_case  2  "usage"              --headless --seconds 0
run_case  2  "usage"              --headless --seconds -1
run_case  2  "usage"              --headless --seconds nan
run_case  2  "usage"              --headless --seconds 1x
run_case  1  "frames folder"      --headless --frames "$scratch/file/frames" --seconds 1
# The first frame cannot be written: the run ends there, well before its limit.
run_case  1  "frame 1 could not"  --headless --frames "$scratch/blocked" --seconds 30

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "all host program refusals hold"
