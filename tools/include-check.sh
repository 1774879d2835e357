#!/usr/bin/env bash
# Compiles every source that a unity batch of a built folder joins once more on its own,
# with its batch's flags and -fsyntax-only (no code, so a fraction of a build), and
# fails when one of them does not compile. In a batch a source sees what the files
# before it included: one that uses a header it does not include compiles there, and
# fails in a build without batches (the default). Sources outside the batches compile
# alone in the build already. The batches' precompiled headers (the build made them)
# are used as the build uses them. With folders named (relative to the repository),
# only the sources below them.
# Usage: include-check.sh BUILD-FOLDER [FOLDER...]
set -euo pipefail
build=$(cd "$1" && pwd)
shift
root=$(cd "$(dirname "$0")/.." && pwd)
# The folders as one pattern for awk ("" takes every source).
only=""
for folder in "$@"; do only="$only${only:+|}^$root/${folder%/}/"; done
jobs_file=$build/include-check.jobs
logs=$build/include-check
rm -rf "$logs"
mkdir -p "$logs"

# compile_commands.json, as CMake writes it, holds "directory", "command" and "file"
# each on a line of its own. One job per joined source but the first of its batch
# (which sees only what it includes, as alone): folder, source and the batch's command
# (JSON's escapes undone) with the source in place of the batch and no output.
awk -v only="$only" '
    function value(line) { sub(/^[^:]*: "/, "", line); sub(/",?$/, "", line); gsub(/\\"/, "\"", line); gsub(/\\\\/, "\\", line); return line }
    /^ *"directory":/ { dir = value($0) }
    /^ *"command":/ { cmd = value($0) }
    /^ *"file":/ {
        file = value($0)
        if (file !~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) next
        sub(/ -o [^ ]+ -c [^ ]+$/, " -fsyntax-only", cmd)
        first = 1
        while ((getline line < file) > 0)
            if (line ~ /^#include "/) {
                src = line
                sub(/^#include "/, "", src); sub(/"$/, "", src)
                if (!first && src ~ only) print dir "\t" src "\t" cmd " " src
                first = 0
            }
        close(file)
    }' "$build/compile_commands.json" >"$jobs_file"

# Each job's messages go to a log of its own, shown when it fails.
check_one() {
    local dir src cmd log
    IFS=$'\t' read -r dir src cmd <<<"$1"
    log=$logs/$(echo "$src" | tr / _).log
    if ! (cd "$dir" && eval "$cmd") >"$log" 2>&1; then
        echo "FAILED: $src does not compile on its own (it uses what it does not include?):"
        cat "$log"
        return 1
    fi
}
export -f check_one
export logs
count=$(wc -l <"$jobs_file")
[ "$count" -gt 0 ] || { echo "include check: no unity batch in $build" >&2; exit 1; }
if xargs -d '\n' -P "$(nproc)" -n 1 bash -c 'check_one "$1"' _ <"$jobs_file"; then
    echo "include check: $count sources joined after others in unity batches compile on their own"
else
    exit 1
fi
