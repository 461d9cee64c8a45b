#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $BUILD_DIR-fuzz) and runs them:
#   bash tools/fuzz.sh                  replays every seed corpus, then runs each target 20 s
#   bash tools/fuzz.sh SECONDS [NAME...] runs the named targets (all by default) SECONDS each,
#                                       one after the other; what they find stays in
#                                       build-fuzz/tests/fuzz/runs/NAME
# Extra libFuzzer options go in FUZZ_OPTIONS (for example FUZZ_OPTIONS="-jobs=2 -workers=2").
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}-fuzz
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DDEKLARIS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target deklaris_fuzzers -j "$(nproc)"
if (($# == 0)); then
    cd "$build"
    exec ctest --output-on-failure -j "${FUZZ_PARALLEL:-$(nproc)}"
fi
seconds=$1
shift
names=("$@")
((${#names[@]})) || names=(savefile sectiontext json unpack keyblob dictionary ed807 scan)
for name in "${names[@]}"; do
    # shellcheck disable=SC2086
    DEKLARIS_PDF_PAGES="$build/deklaris-pdf-pages" QT_QPA_PLATFORM=offscreen \
    bash "$top/tests/fuzz/run-fuzzer.sh" run "$build/tests/fuzz/fuzz_$name" "$top/tests/fuzz/corpus/$name" \
        "$build/tests/fuzz/runs/$name" "$seconds" ${FUZZ_OPTIONS:-}
done
