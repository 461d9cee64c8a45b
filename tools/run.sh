#!/usr/bin/env bash
# Installs what is missing, builds and starts Декларис. Without a display it prints the
# sample declaration to a PDF with deklaris-cli instead and says where the file is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" packages.txt
"$top/tools/build.sh" -DBUILD_TESTING=OFF -DDEKLARIS_BUILD_BENCH=OFF
build=${BUILD_DIR:-$top/build}
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$build/app/deklaris" ]]; then
    exec "$build/app/deklaris"
fi
out="$build/sample.pdf"
"$build/app/deklaris-cli" print "$top/tests/data/sample.json" -o "$out"
echo "No display: the sample declaration is printed to $out"
