#!/usr/bin/env bash
# Fails when one unity source of a target (CMakeFiles/<target>.dir/Unity) joins files
# that each define a function of internal linkage (static, or in an anonymous
# namespace) under the same name. Apart, each file saw only its own; joined, a call in
# one may quietly take the other's overload. Needs objects with line tables (-g1) and
# every static function kept (-fkeep-static-functions), as the build that runs it
# makes them. Operators are left out: their overloads differ by the types they take.
# Usage: unity-check.sh TARGET-OBJECT-FOLDER
set -euo pipefail
status=0
while IFS= read -r -d '' object; do
    # The joined files, as the unity source includes them.
    joined=$(sed -n 's/^#include "\(.*\)"$/\1/p' "${object%.o}")
    # "address type name<TAB>file:line" per symbol; kept: functions defined in one of
    # the joined files (not in a header they include). The key is the name without its
    # parameters and template arguments; an anonymous namespace is no part of it, as
    # its names are found from the enclosing scope.
    clashes=$(nm -C -l --defined-only "$object" | awk -F'\t' '
        FNR == NR { mine[$0] = 1; next }
        {
            split($1, head, " ")
            type = head[2]
            if (type !~ /^[tTwW]$/ || $2 == "") next
            name = substr($1, length(head[1]) + length(type) + 3)
            gsub(/\(anonymous namespace\)::/, "", name)
            if (name ~ /operator/) next
            key = name
            sub(/[(<].*/, "", key)
            file = $2
            sub(/:[0-9]+.*$/, "", file)
            if (!(file in mine)) next
            if (type == "t") local[key] = 1
            if (!((key, file) in seen)) { seen[key, file] = 1; files[key] = files[key] " " file; count[key]++ }
        }
        END { for (k in local) if (count[k] > 1) print "  " k ":" files[k] }' <(echo "$joined") -)
    if [ -n "$clashes" ]; then
        echo "ERROR: unity source ${object##*/} joins files that define file-local functions of one name:" >&2
        echo "$clashes" >&2
        echo "Rename one of them, or keep its file out of the unity build (see CMakeLists.txt)." >&2
        status=1
    fi
done < <(find "$1" -path '*/Unity/*' -name '*.o' -print0)
exit $status
