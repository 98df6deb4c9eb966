#!/usr/bin/env bash
# Checks the layout rules a reader relies on:
# - the README's layout table names every top-level and second-level folder, and nothing else;
# - includes run one way between the layers: nothing below includes a layer above it, and the
#   engine half of audio/ includes neither the framework nor the plug-in half;
# - no layer links a library of ours whose headers it never includes.
# Exits non-zero with one line per fault.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2
faults=0
fault() { echo "layout: $*" >&2; faults=$((faults + 1)); }

# ---- The README's table against the tree -------------------------------------------------------
if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    files=$(git -C "$root" ls-files)
else
    files=$(find . -type f -not -path './build*' -not -path './.git/*' | sed 's#^\./##')
fi
folders=$(awk -F/ 'NF > 1 { print $1 "/" } NF > 2 { print $1 "/" $2 "/" }' <<< "$files" | sort -u)
listed=$(sed -n '/^## Layout/,/^## /p' README.md | sed -n 's/^| `\([^`]*\)` |.*/\1/p' | sort)
while read -r folder; do
    grep -qxF "$folder" <<< "$listed" || fault "README's layout table lacks $folder"
done <<< "$folders"
while read -r folder; do
    [ -n "$folder" ] && ! grep -qxF "$folder" <<< "$folders" && fault "README's layout table names $folder, which holds no file"
done <<< "$listed"
[ "$(uniq -d <<< "$listed")" = "" ] || fault "README's layout table names a folder twice: $(uniq -d <<< "$listed" | tr '\n' ' ')"

# ---- One-way includes ---------------------------------------------------------------------------
engine='audio/(engine|players|reverb|resampling|render)/'
# <folder pattern> <what its includes of our layers may name>
rules=(
    "^core/ ^core/"
    "^dsp/ ^dsp/"
    "^platform/ ^(core|platform)/"
    "^${engine} ^(core/|dsp/|${engine})"
    "^audio/plugin/ ^(core|dsp|platform|audio|logic)/"
    "^logic/ ^(core|logic)/"
    "^uicore/ ^(core|uicore)/"
)
layers='^(core|dsp|platform|audio|logic|uicore|editor)/'
while read -r file; do
    case "$file" in *.h|*.cpp) ;; *) continue ;; esac
    for rule in "${rules[@]}"; do
        where=${rule%% *}
        allowed=${rule#* }
        [[ "$file" =~ $where ]] || continue
        while read -r included; do
            [[ "$included" =~ $layers ]] || continue
            [[ "$included" =~ $allowed ]] || fault "$file includes $included, which its layer may not use"
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        if [[ "$file" =~ ^${engine} ]] && grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<juce_' "$file"; then
            fault "$file includes the framework, which the engine may not use"
        fi
    done
done <<< "$files"

# ---- No stale links ------------------------------------------------------------------------------
# Every library of ours a layer links (orvela_add_layer ... PUBLIC_LINK) must be one whose headers
# the layer's sources include.
declare -A provides=(
    [orvela_core]='^core/' [orvela_dsp]='^dsp/' [orvela_dsp_geometry]='^dsp/geometry/'
    [orvela_platform]='^platform/' [orvela_logic]='^logic/' [orvela_audio_engine]="^${engine}"
    [orvela_audio]='^audio/plugin/' [orvela_uicore]='^uicore/'
)
calls=$(cat ./*/CMakeLists.txt | awk '/orvela_add_layer\(/, /\)/' | tr '\n' ' ' | sed 's/orvela_add_layer(/\n/g')
while read -r target rest; do
    [ -n "$target" ] || continue
    sources=$(sed 's/ PUBLIC_LINK .*//; s/ JUCE / /g; s/ \(FOLDERS\|TREES\) / /g; s/)//' <<< " $rest")
    links=$(sed -n 's/.* PUBLIC_LINK \([^)]*\)).*/\1/p' <<< " $rest")
    included=$(for dir in $sources; do
        grep -rhs --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir"
    done | sed -n 's/.*include[[:space:]]*"\([^"]*\)".*/\1/p' | sort -u)
    for link in $links; do
        pattern=${provides[$link]:-}
        [ -n "$pattern" ] || continue
        grep -qE "$pattern" <<< "$included" || fault "$target links $link but includes nothing of it"
    done
done <<< "$calls"

if [ "$faults" -gt 0 ]; then
    echo "layout: $faults fault(s)" >&2
    exit 1
fi
echo "layout: README table, include arrows and library links match the tree"
