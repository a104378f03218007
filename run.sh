#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
racine="$(cd "$(dirname "$0")" && pwd)"
# Builds of other checkouts of the program share the compiler cache.
export CCACHE_BASEDIR="$racine" CCACHE_NOHASHDIR=1
"$racine/scripts/setup.sh"

cmake -S "$racine" -B "$racine/build/release" -DCMAKE_BUILD_TYPE=Release -DPEL_TESTS=OFF >/dev/null
cmake --build "$racine/build/release" -j"$(nproc)"

# The program lists the competitions of the folder it starts in.
competitions="${PELMARADINE_COMPETITIONS:-$HOME/Compétitions Pelmaradine}"
mkdir -p "$competitions"
cd "$competitions"
exec "$racine/build/release/bin/pelmaradine" "$@"
