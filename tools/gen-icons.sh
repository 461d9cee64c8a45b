#!/usr/bin/env bash
# Renders the program's SVG icon into the PNG sizes that packaging/ installs (hicolor theme):
#   bash tools/gen-icons.sh
# The PNGs are kept in the repository, so that building needs no SVG renderer; run this again
# whenever app/desktop/deklaris.svg changes, and look at the small sizes before committing.
# Needs rsvg-convert (librsvg2-bin) and optipng.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
svg=$top/app/desktop/deklaris.svg
for size in 16 22 24 32 48 64 128 256; do
    out=$top/packaging/icons/${size}x${size}.png
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$svg" --output "$out"
    # No time stamp or other ancillary chunk: the same SVG gives the same bytes.
    optipng -quiet -o2 -strip all "$out"
done
