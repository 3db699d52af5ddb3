#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# BUILD_DIR, BUILD_TYPE and extra CMake flags (CMAKE_FLAGS) choose another
# build, e.g. the sanitizers or a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir="${BUILD_DIR:-build-tests}"
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DTIDES_WERROR=ON ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
