#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every
# test; a failing test prints its output.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTANK_SANITIZE=ON -DTANK_BENCH=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test
ctest --output-on-failure -j"$(nproc)" "$@"

# A bounded fuzz run of the table scanner and the save readers (20 s each), when clang
# with libFuzzer is installed. A crash fails the run and leaves its input in
# build/fuzz/artifacts/.
cd ../..
fuzz_probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if command -v clang++ >/dev/null 2>&1 &&
   echo "$fuzz_probe" | clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DTANK_FUZZ=ON -DTANK_TESTS=OFF -DTANK_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j"$(nproc)" --target fuzz_csv_parse fuzz_save_record fuzz_game_data
  mkdir -p build/fuzz/artifacts
  for target in csv_parse save_record game_data; do
    seeds=fuzz/seeds/$target
    [ "$target" = csv_parse ] && seeds=assets/StreamingAssets/Table
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "fuzz_$target: 20 s"
    build/fuzz/fuzz_$target -max_total_time=20 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/artifacts/$target- "$corpus" "$seeds" 2>&1 | tail -n 12
    [ "${PIPESTATUS[0]}" -eq 0 ]
  done
fi
