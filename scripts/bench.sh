#!/usr/bin/env bash
# Builds and runs the benchmark; prints one summary table. --quick: a smoke run of a few seconds.
# The build folder is build/ unless QUILLNEST_BUILD_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUILLNEST_BUILD_DIR:-build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  bash scripts/build.sh
fi
if ! log=$(cmake --build "$build_dir" --target quillnest-bench quillnest-editor-bench \
  quillnest-solve-bench shipped-levels 2>&1); then
  echo "$log" >&2
  exit 1
fi
out="$build_dir/out"
for f in quillnest.dxg meniu.dxg computer.dxg Editor.dxg Quillnest.cfg; do
  if [[ ! -f "$out/$f" ]]; then
    echo "bench.sh: $out/$f is missing; build the data files first (bash scripts/build.sh)" >&2
    exit 1
  fi
done
bench="$build_dir/bench" # the benchmarks build outside the programs' output folder
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bench/quillnest-bench" --data "$out" "$@"
echo
QT_QPA_PLATFORM=offscreen "$bench/quillnest-editor-bench" --data "$out" "$@"
echo
"$bench/quillnest-solve-bench" --data "$out" "$@"
