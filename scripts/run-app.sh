#!/usr/bin/env bash
# Builds Orvela and starts the standalone app.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELA_BUILD_DIR:-$root/build}
jobs=${ORVELA_JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/release" --parallel "$jobs"

app=$(find "$build/release" -type f -name Orvela -perm -u+x -path '*Standalone*' | head -n 1)
if [ -n "$app" ]; then
    exec "$app"
fi
echo "Built the libraries, tools and tests in $build/release."
echo "The standalone app is not part of the build yet; what runs today is the test suite:"
echo "  bash scripts/test.sh"
