#!/usr/bin/env bash
# Installs the Debian packages Fairlog needs to build, run and test, when any
# is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
          libcurl4-openssl-dev libcsv-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev qtkeychain-qt6-dev
          qt6-httpserver-dev qt6-websockets-dev libqrencode-dev libqt6svg6
          python3-aiosmtpd python3-pyftpdlib python3-openssl openssl poppler-utils xvfb xauth fonts-dejavu-core
          chromium chromium-driver python3-selenium zbar-tools dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo_cmd=(sudo)
    else
        echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
