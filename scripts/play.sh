#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDES_TESTS=OFF -DTIDES_BENCH=OFF >/dev/null
cmake --build build --target thirty-tides -j"$(nproc)"
exec build/thirty-tides "$@"
