#!/usr/bin/env bash
# Builds the Debian package quillnest_VERSION_ARCH.deb in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build_dir=${QUILLNEST_BUILD_DIR:-build}
rm -f "$build_dir"/quillnest_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/quillnest_*.deb
