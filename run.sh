#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
racine="$(cd "$(dirname "$0")" && pwd)"
# Builds of other checkouts of the program share the compiler cache.
export CCACHE_BASEDIR="$racine" CCACHE_NOHASHDIR=1
"$racine/scripts/setup.sh"

# Ninja rebuilds only what changed (the moc steps included), so a start with
# nothing changed goes straight to the program. The build folder is set up
# once; the build itself sets it up again when a CMakeLists.txt changes. A
# folder left by another generator is made anew.
build="$racine/build/release"
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEL_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pelmaradine -j"$(nproc)"

# The program lists the competitions of the folder it starts in.
competitions="${PELMARADINE_COMPETITIONS:-$HOME/Compétitions Pelmaradine}"
mkdir -p "$competitions"
cd "$competitions"
exec "$build/bin/pelmaradine" "$@"
