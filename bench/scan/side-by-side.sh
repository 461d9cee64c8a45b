#!/usr/bin/env bash
# Our reader against the public pipeline on the same pages, on one core: the sample declaration
# printed to PDF, its pages at 300 dpi as RGB PNG (what pdftoppm -png and most scanners write),
# grey PNG, colour JPEG and one multi-page TIFF, and a 200-page TIFF of twenty declarations.
# The public pipeline is pdftoppm -r 300 -gray for PDF, tiffsplit + tifftopnm for TIFF, then
# ZXingReader -format PDF417 on every page. Prints each input's best time of RUNS runs and the
# ratio ours / public; with BASE (an older deklaris-cli) also ours / that one.
#
#   bench/scan/side-by-side.sh [BUILD_DIR]        (CORE=2 RUNS=5 BASE=old/deklaris-cli)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cli=$(realpath "$build/app/deklaris-cli")
key=$(realpath tests/data/private.key)
core=${CORE:-0}
runs=${RUNS:-5}
base=${BASE:-}
for tool in pdftoppm ZXingReader tiffcp tiffsplit tifftopnm bc; do
    command -v "$tool" >/dev/null || { echo "side-by-side: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The best wall time of RUNS runs of a command (pinned to one core), in seconds.
best() {
    local fastest=
    for _ in $(seq "$runs"); do
        local start end took
        start=$(date +%s.%N)
        taskset -c "$core" "$@" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        took=$(echo "$end - $start" | bc)
        if [[ -z $fastest ]] || (($(echo "$took < $fastest" | bc))); then fastest=$took; fi
    done
    echo "$fastest"
}

"$cli" print tests/data/sample.json -o "$work/printed.pdf" >/dev/null
pdftoppm -r 300 -png "$work/printed.pdf" "$work/rgb"
pdftoppm -r 300 -gray -png "$work/printed.pdf" "$work/grey"
pdftoppm -r 300 -jpeg -jpegopt quality=85 "$work/printed.pdf" "$work/jpeg"
pdftoppm -r 300 -gray -tiff -tiffcompression lzw "$work/printed.pdf" "$work/tif"
tiffcp "$work"/tif-*.tif "$work/pages.tif"
twenty=()
for _ in $(seq 20); do twenty+=("$work"/tif-*.tif); done
tiffcp "${twenty[@]}" "$work/200.tif"

# The public pipeline's steps, each a script of its own so that best() can time it.
cat >"$work/public-pdf.sh" <<SH
set -e; rm -rf "$work/p"; mkdir "$work/p"
pdftoppm -r 300 -gray "\$1" "$work/p/page"
ZXingReader -format PDF417 "$work"/p/page-*.pgm
SH
cat >"$work/public-tiff.sh" <<SH
set -e; rm -rf "$work/t"; mkdir "$work/t"
tiffsplit "\$1" "$work/t/page-"
for f in "$work"/t/page-*.tif; do tifftopnm "\$f" >"\${f%.tif}.pgm" 2>/dev/null; done
ZXingReader -format PDF417 "$work"/t/page-*.pgm
SH
ours() { "$1" read --key "$key" -o "$work/out.dkl" "${@:2}"; }
export -f ours
export key work

row() { # name, public command..., --, our scans...
    local name=$1; shift
    local public=()
    while [[ $1 != -- ]]; do public+=("$1"); shift; done
    shift
    local t_pub t_ours ratio line
    t_pub=$(best "${public[@]}")
    t_ours=$(best bash -c 'ours "$@"' _ "$cli" "$@")
    ratio=$(echo "scale=2; $t_ours / $t_pub" | bc)
    line=$(printf '%-22s public %6.3f s   ours %6.3f s   ours/public %5s' "$name" "$t_pub" "$t_ours" "$ratio")
    if [[ -n $base ]]; then
        local t_base
        t_base=$(best bash -c 'ours "$@"' _ "$(realpath "$base")" "$@")
        line+=$(printf '   before %6.3f s   ours/before %5s' "$t_base" "$(echo "scale=2; $t_ours / $t_base" | bc)")
    fi
    echo "$line"
}

echo "one core (CPU $core), best of $runs runs"
row "printed PDF" bash "$work/public-pdf.sh" "$work/printed.pdf" -- "$work/printed.pdf"
row "RGB PNG" ZXingReader -format PDF417 "$work"/rgb-*.png -- "$work"/rgb-*.png
row "grey PNG" ZXingReader -format PDF417 "$work"/grey-*.png -- "$work"/grey-*.png
row "JPEG" ZXingReader -format PDF417 "$work"/jpeg-*.jpg -- "$work"/jpeg-*.jpg
row "multi-page TIFF" bash "$work/public-tiff.sh" "$work/pages.tif" -- "$work/pages.tif"
row "200-page TIFF" bash "$work/public-tiff.sh" "$work/200.tif" -- "$work/200.tif"
