#!/usr/bin/env bash
# Configures and builds Quillnest (the game, its tools and its data files) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUILLNEST_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${QUILLNEST_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build_dir" -j "$(nproc)"
