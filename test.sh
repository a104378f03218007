#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
racine="$(cd "$(dirname "$0")" && pwd)"
# Builds of other checkouts of the program share the compiler cache.
export CCACHE_BASEDIR="$racine" CCACHE_NOHASHDIR=1
"$racine/scripts/setup.sh" --tests

build="$racine/build/test"
# The tests build with clang, which compiles these sources with the
# sanitizers in half the time g++ takes (./run.sh builds the program with
# g++). Line tables are all the sanitizers' reports need: the sources
# compile and the programs link faster without the rest of the debug data.
# A folder configured for another compiler starts afresh (a compiler changed
# in place would drop the options below).
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$racine" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DPEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$racine/tests/lsan.supp"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

# Fuzz the readers of the program's files for a little while when clang is
# there, each target from seeds the program itself writes (competitions of
# the seven modes, settings files, grids, help pages).
if command -v clang++ >/dev/null 2>&1; then
  fuzz="$racine/build/fuzz"
  CXX=clang++ cmake -S "$racine" -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPEL_FUZZ=ON >/dev/null
  cmake --build "$fuzz" -j"$(nproc)"
  rm -rf "$fuzz/graines"
  ASAN_OPTIONS=detect_leaks=0 "$fuzz/bin/graines" "$fuzz/graines" >"$fuzz/graines.log" 2>&1 \
    || { tail -50 "$fuzz/graines.log"; exit 1; }
  for cible in "$fuzz"/bin/fuzz_*; do
    [ -x "$cible" ] || continue
    nom="$(basename "$cible")"
    corpus="$fuzz/corpus/$nom"
    mkdir -p "$corpus"
    if [ -d "$fuzz/graines/$nom" ]; then cp -n "$fuzz/graines/$nom"/* "$corpus"/ 2>/dev/null || true; fi
    echo "Fuzzing $nom (${PEL_FUZZ_SECONDES:-5} s)"
    # Qt's fonts and platform plugin keep a few allocations to the end.
    LSAN_OPTIONS="suppressions=$racine/tests/lsan.supp" \
    "$cible" "$corpus" -max_total_time="${PEL_FUZZ_SECONDES:-5}" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=0 >"$fuzz/$nom.log" 2>&1 \
      || { tail -50 "$fuzz/$nom.log"; exit 1; }
  done
fi
