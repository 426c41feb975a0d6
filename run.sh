#!/usr/bin/env bash
# Installs what is missing, builds Fairlog (Release) and starts it on DATA_DIR,
# or on the demonstration club in demo-data/ when no folder is given.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

"$here/tools/setup-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" --target fairlog fairlog-cli

data="${1:-$here/demo-data}"
if [ $# -eq 0 ] && [ ! -e "$here/demo-data/tntnet.txt" ]; then
    mkdir -p "$here/demo-data"
    if "$here/build/bin/fairlog-cli" demo "$here/demo-data" >/dev/null 2>&1; then
        echo "Created the demonstration club in demo-data/"
    fi
fi
mkdir -p "$data"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. On a machine without a desktop, start it under a virtual display:" >&2
    echo "  xvfb-run -a ./run.sh ${1:-}" >&2
    exit 1
fi
if [ $# -eq 0 ] && [ -e "$data/CLUB.TNT" ]; then
    exec "$here/build/bin/fairlog" --data-dir "$data" "$data/CLUB.TNT"
fi
exec "$here/build/bin/fairlog" --data-dir "$data"
