#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time (FUZZ_SECONDS, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLNEST_FUZZ=ON -DQUILLNEST_GAME=OFF -DQUILLNEST_ASSETS=OFF
cmake --build build-fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  echo "== $name for ${seconds}s"
  mkdir -p "build-fuzz/corpus/$name"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "build-fuzz/corpus/$name" fuzz/seeds/"$name" 2>&1 | tail -n 3
done
