#!/usr/bin/env bash
# Checks that every C++ source keeps the house style (.clang-format); lists the files that don't.
# To format them: clang-format -i <files>.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    list() { git ls-files -z '*.h' '*.cpp'; }
else
    list() { find . \( -name '*.h' -o -name '*.cpp' \) -not -path './build*' -print0; }
fi
count=$(list | tr -cd '\0' | wc -c)
unformatted=$(list | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 \
    | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    sed 's/$/ is not formatted as .clang-format says/; s/^/format: /' <<< "$unformatted" >&2
    exit 1
fi
echo "format: $count files keep the house style"
