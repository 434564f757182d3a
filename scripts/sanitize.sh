#!/usr/bin/env bash
# Builds the tests with clang's AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
export QUILLNEST_BUILD_DIR=build-sanitize QUILLNEST_BUILD_TYPE=Debug CC=clang CXX=clang++
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The data files come from the normal build (scripts/test.sh runs first).
bash scripts/build.sh -DQUILLNEST_SANITIZE=ON -DQUILLNEST_ASSETS=OFF -DQUILLNEST_DATA_FROM="$PWD/build/out"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
