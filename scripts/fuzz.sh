#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time (FUZZ_SECONDS, default 30).
# Any finding (crash, sanitizer report, leak, timeout) fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLNEST_FUZZ=ON -DQUILLNEST_GAME=OFF -DQUILLNEST_ASSETS=OFF
cmake --build "$build" --target fuzzers -j "$(nproc)"
mkdir -p "$build/corpus" "$build/artifacts"
found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  echo "== $name for ${seconds}s"
  corpus=("$build/corpus/$name")
  mkdir -p "${corpus[0]}"
  [ -d "fuzz/seeds/$name" ] && corpus+=("fuzz/seeds/$name")
  log="$build/artifacts/$name.log"
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$build/artifacts/$name-" "${corpus[@]}" >"$log" 2>&1; then
    tail -n 2 "$log"
  else
    echo "!! $name found a fault; the input is in $build/artifacts/, the log follows:"
    tail -n 60 "$log"
    found=1
  fi
done
if [ "$found" -ne 0 ]; then
  exit 1
fi
