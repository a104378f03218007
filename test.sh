#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
racine="$(cd "$(dirname "$0")" && pwd)"
# Builds of other checkouts of the program share the compiler cache.
export CCACHE_BASEDIR="$racine" CCACHE_NOHASHDIR=1
"$racine/scripts/setup.sh" --tests

build="$racine/build/test"
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$racine/tests/lsan.supp"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

# Fuzz the decoders for a little while when clang is there.
if command -v clang++ >/dev/null 2>&1; then
  fuzz="$racine/build/fuzz"
  CXX=clang++ cmake -S "$racine" -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DPEL_FUZZ=ON >/dev/null
  cmake --build "$fuzz" -j"$(nproc)"
  for cible in "$fuzz"/bin/fuzz_*; do
    [ -x "$cible" ] || continue
    echo "Fuzzing $(basename "$cible") (20 s)"
    "$cible" -max_total_time=20 -print_final_stats=0 >"$fuzz/$(basename "$cible").log" 2>&1 \
      || { tail -50 "$fuzz/$(basename "$cible").log"; exit 1; }
  done
fi
