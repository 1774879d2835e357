#!/bin/sh
# What the host program says, headless: each case names its arguments, the exit
# status it must end with, how its standard output must begin and end, and a word
# its error output must hold. Arguments: the program and a scratch folder.
set -u
program=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
# A file where a folder would have to be, and folders where the first, second and
# third frame go: the run ends at that frame, with the frames saved before it.
: > "$scratch/file"
for n in 1 2 3; do
    mkdir -p "$scratch/blocked$n/frame_0000$n.png"
done
# A tap on the splash, which does nothing there: the run ends shortly after it.
printf '0 2 10 10\n10 1 10 10\n' > "$scratch/tap.touch"

failures=0
# A line is expected by its start; "" expects the stream empty, "*" anything.
line_holds() {
    case "$2" in
    "*") return 0 ;;
    "") [ -z "$1" ] ;;
    *) case "$1" in "$2"*) return 0 ;; *) return 1 ;; esac ;;
    esac
}
run_case() {
    expected_status=$1
    expected_first=$2
    expected_last=$3
    expected_error=$4
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" > "$scratch/out" 2> "$scratch/err"
    status=$?
    first=$(head -n 1 "$scratch/out")
    last=$(tail -n 1 "$scratch/out")
    if [ -z "$expected_error" ]; then
        [ ! -s "$scratch/err" ]
    else
        grep -q -- "$expected_error" "$scratch/err"
    fi
    error_holds=$?
    if [ "$status" -ne "$expected_status" ] || ! line_holds "$first" "$expected_first" ||
        ! line_holds "$last" "$expected_last" || [ "$error_holds" -ne 0 ]; then
        echo "FAILED: korvel $* ended with $status (expected $expected_status, output from \"$expected_first\"" \
            "to \"$expected_last\", error output \"$expected_error\"):"
        cat "$scratch/out" "$scratch/err"
        failures=$((failures + 1))
    fi
}

headless="korvel: running headless"
# status  output begins with / ends with                                   error output  arguments
run_case  0  "usage: korvel [--help]"  "*"                                 ""            --help
run_case  0  "usage: korvel [--help]"  "*"                                 ""            --bidi --help --headless
run_case  2  ""  ""                                                        "usage: korvel" --bogus
run_case  2  ""  ""                                                        "usage"       --headless --seconds 0
run_case  2  ""  ""                                                        "usage"       --headless --seconds -1
run_case  2  ""  ""                                                        "usage"       --headless --seconds nan
run_case  2  ""  ""                                                        "usage"       --headless --seconds 1x
run_case  1  ""  ""                                                        "frames folder" --headless --frames "$scratch/file/frames" --seconds 1
# The blocked frame ends the run, well before its limit.
run_case  1  "$headless for 30 s, saving the shown frames in $scratch/blocked1" \
             "0 frames saved in $scratch/blocked1"                         "frame 1 could not" \
          --headless --frames "$scratch/blocked1" --seconds 30
run_case  1  "$headless for 30 s, saving the shown frames in $scratch/blocked2" \
             "1 frame saved in $scratch/blocked2"                          "frame 2 could not" \
          --headless --frames "$scratch/blocked2" --seconds 30
run_case  1  "$headless for 30.5 s, saving the shown frames in $scratch/blocked3" \
             "2 frames saved in $scratch/blocked3"                         "frame 3 could not" \
          --headless --frames "$scratch/blocked3" --seconds 30.5
run_case  0  "$headless until the touch replay has ended, at most 20 s, saving no frames" "*" "" \
          --headless --touch "$scratch/tap.touch" --seconds 20
run_case  0  "$headless until the touch replay has ended, saving the shown frames in $scratch/tapped" \
             "*"                                                           "" \
          --headless --touch "$scratch/tap.touch" --frames "$scratch/tapped"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "all host program options and refusals hold"
