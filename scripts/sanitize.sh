#!/usr/bin/env bash
# Builds the tests with clang's AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
export QUILLNEST_BUILD_DIR=build-sanitize QUILLNEST_BUILD_TYPE=Debug CC=clang CXX=clang++
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh -DQUILLNEST_SANITIZE=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
