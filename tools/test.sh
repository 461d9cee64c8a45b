#!/usr/bin/env bash
# Installs what is missing, builds, runs the whole test suite; then builds the fuzz targets
# (clang, sanitizers), replays their seed corpora and runs each for a short while.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" packages.txt packages-test.txt
# Optimised without debug information: half the build time of RelWithDebInfo on two cores.
"$top/tools/build.sh" -DBUILD_TESTING=ON -DDEKLARIS_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DDEKLARIS_WERROR=ON
(cd "${BUILD_DIR:-$top/build}" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600)
bash "$top/tools/fuzz.sh"
