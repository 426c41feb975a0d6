#!/usr/bin/env bash
# Installs what is missing, builds Fairlog with its tests and runs every test
# through CTest (widget tests offscreen, no display needed).
#   ./test.sh             the Release build in build/
#   ./test.sh --sanitize  the whole suite under AddressSanitizer and
#                         UndefinedBehaviorSanitizer, built in build-sanitize/
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

if [ "${1:-}" = "--sanitize" ]; then
    "$here/tools/setup-deps.sh"
    launcher=()
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Any finding ends the process with a stack trace and exit code 86, so a
    # test that runs fairlog-cli tells a finding from the command's own codes.
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86"
    export LSAN_OPTIONS="exitcode=86:suppressions=$here/tools/lsan.supp:print_suppressions=0"
    cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFAIRLOG_BUILD_TESTS=ON \
          -DFAIRLOG_SANITIZE=ON "${launcher[@]}" >/dev/null
    cmake --build "$here/build-sanitize"
    export QT_QPA_PLATFORM=offscreen
    cd "$here/build-sanitize"
    ctest --output-on-failure -j2 --timeout 900
    exit 0
elif [ $# -gt 0 ]; then
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 2
fi

"$here/tools/setup-deps.sh"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLOG_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$here/build"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j2
