#!/usr/bin/env bash
# Installs what is missing, builds Fairlog with its tests and runs every test
# through CTest (widget tests offscreen, no display needed).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

"$here/tools/setup-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLOG_BUILD_TESTS=ON >/dev/null
cmake --build "$here/build"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j2
