#!/usr/bin/env bash
# Builds the Orvela standalone app and starts it. Idempotent: the packages are only installed
# when missing, the build folder is reused, and only the app and what it needs is rebuilt.
# Extra arguments are passed on to the app.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELA_BUILD_DIR:-$root/build}
jobs=${ORVELA_JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/release" --parallel "$jobs" --target Orvela_Standalone

app="$build/release/Orvela_artefacts/Release/Standalone/Orvela"
if [ ! -x "$app" ]; then
    echo "The build did not produce the standalone app at $app" >&2
    exit 1
fi
exec "$app" "$@"
