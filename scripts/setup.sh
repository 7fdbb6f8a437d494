#!/usr/bin/env bash
# setup.sh [--game | --sanitizers]
# Installs what a fresh Debian machine lacks to build, run and test Kolvenda,
# then configures and builds it in ./build, or with --sanitizers in
# ./build-sanitizers with AddressSanitizer and UndefinedBehaviorSanitizer.
# With --game only the game is built: the program with what it needs (its
# modules, pictures and sounds), none of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The program's target depends on its modules, which it loads at run time,
# and on the generated pictures and sounds.
targets=(--target all)
case "${1:-}" in
  "") ;;
  --game) targets=(--target kolvenda) ;;
  --sanitizers) build=build-sanitizers; options+=(-DKOLVENDA_SANITIZE=ON) ;;
  *) echo "usage: $0 [--game | --sanitizers]" >&2; exit 2 ;;
esac

packages=(cmake g++ make qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
          fonts-dejavu-core xvfb xauth pulseaudio pulseaudio-utils sox
          desktop-file-utils appstream shared-mime-info libxcb-damage0-dev pkg-config libfuse3-dev fuse3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # sudo drops the caller's environment, so the front end is set through env.
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
