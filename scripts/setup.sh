#!/usr/bin/env bash
# Prepares a Debian 12 machine (as root) for building, testing and running Tarnel.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
    cmake make
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    clang-16 lld-16 llvm-16 libwine-dev
    wine wine32:i386
    xvfb
    googletest libstb-dev nlohmann-json3-dev libz-mingw-w64-dev
    python3
    libclang-rt-16-dev lib32stdc++-12-dev gcc-multilib
)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture"
    dpkg --add-architecture i386
    missing=("${packages[@]}")
else
    for p in "${packages[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$p")
    done
fi

if ((${#missing[@]} == 0)); then
    echo "setup: all packages present"
    exit 0
fi

echo "setup: installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
