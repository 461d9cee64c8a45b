#!/usr/bin/env bash
# The source tree's include rule: every quoted include names its path from the repository root,
# and no folder includes a header of a folder above it in the order of the layers below.
# Exits 1 and lists the offending lines otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(model resources packlib storage surface pdf417lib barcode scan print register controls ui app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

bad=0
while IFS= read -r file; do
    top=${file%%/*}
    while IFS=: read -r line text; do
        inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$text")
        case "$inc" in
        *.moc | ui_*.h) continue ;; # generated into the build tree
        esac
        dir=${inc%%/*}
        if [[ "$inc" != */* || ! -f "$inc" ]]; then
            echo "$file:$line: include \"$inc\" does not name a file by its path from the repository root"
            bad=1
        elif [[ -n "${rank[$top]:-}" ]]; then
            if [[ -z "${rank[$dir]:-}" || ${rank[$dir]} -gt ${rank[$top]} ]]; then
                echo "$file:$line: $top/ includes \"$inc\" of a layer above it"
                bad=1
            fi
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(git ls-files '*.cpp' '*.h')
exit $bad
