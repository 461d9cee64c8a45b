#!/usr/bin/env bash
# Installs what is missing, builds, runs the whole test suite, builds, checks and installs the
# Debian package (tools/package.sh); then builds the fuzz targets
# (clang, sanitizers), replays their seed corpora and runs each for a short while.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" packages.txt packages-test.txt
# Optimised without debug information: half the build time of RelWithDebInfo on two cores.
"$top/tools/build.sh" -DBUILD_TESTING=ON -DDEKLARIS_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DDEKLARIS_WERROR=ON
(cd "${BUILD_DIR:-$top/build}" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600)
# The Debian package of that build: made, checked, installed and run from /usr/bin.
bash "$top/tools/package.sh"
bash "$top/tools/fuzz.sh"
