#!/usr/bin/env bash
# Builds the game (Release) and plays it. Arguments go to the game: ./run.sh --help
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTANK_TESTS=OFF -DTANK_BENCH=OFF >/dev/null
cmake --build build/release --target tankyard -j"$(nproc)"
exec ./build/release/tankyard "$@"
