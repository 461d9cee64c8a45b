#!/usr/bin/env bash
# Installs whatever of the given package lists is missing (Debian 12, as root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
want=()
for list in "$@"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || want+=("$pkg")
    done <"$here/$list"
done
if ((${#want[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${want[@]}"
fi
