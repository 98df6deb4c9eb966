#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need. Idempotent: packages that
# are present are skipped, and apt is only asked when something is missing. Run as root (or with
# sudo available) on Debian 12.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source
    libfftw3-dev libsoxr-dev libmysofa-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libgl-dev libgl1-mesa-dri
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libpng-dev libjpeg-dev
    libjack-jackd2-dev jackd2
    ardour
    fonts-roboto-unhinted
    xvfb xauth xdotool imagemagick
    python3   # the window and host tests read room.json and write their test sounds with it
    locales   # the number-format tests build a comma-decimal locale with localedef, which needs its charmaps
    clang libclang-rt-14-dev   # the fuzz targets (tests/fuzz): libFuzzer and the sanitizers' runtime
    patch     # applies the framework patches in cmake/juce-patches to the build's copy of a module
    clang-format   # the test command checks that the sources keep the house style (.clang-format)
    strace    # the durable-write test checks the order of the file system calls a save makes
)

# npm fetches the interface icons (lucide-static) when the build is configured. Any npm will do:
# Debian's package is installed only when no npm is on the PATH (a Node.js from elsewhere brings
# its own, and Debian's npm would conflict with it).
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
