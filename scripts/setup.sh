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

# A fresh system installs its own updates in its first minutes and holds the
# package manager meanwhile: the set-up waits for it, this long at most,
# trying again every lock_pause seconds.
lock_wait_minutes=5
lock_pause=5

packages=(cmake g++ make qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
          fonts-dejavu-core xvfb xauth openbox weston xwayland qt6-wayland pulseaudio pulseaudio-utils
          desktop-file-utils appstream shared-mime-info libglib2.0-bin gtk-update-icon-cache
          libxcb1-dev libxcb-damage0-dev pkg-config ccache libfuse3-dev fuse3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# apt_get ARGS...: apt-get as root, tried again while another process holds
# one of the package manager's locks; it says so once, naming that process.
# apt-get's own wait (DPkg::Lock::Timeout) covers the dpkg locks only, not the
# lists' lock of an update nor the archives' of a download, and tells of it
# once a second or not at all.
apt_get() {
  local status lock holder
  while true; do
    # sudo drops the caller's environment, so it is set through env; apt's
    # messages in English, as they are read below.
    status=0
    $sudo env DEBIAN_FRONTEND=noninteractive LANGUAGE=en apt-get "$@" 2> "$work/errors" || status=$?
    lock=$(sed -n '/^E: Could not get lock /{s|^E: Could not get lock \(/[^ ]*[^ .]\).*|\1|p;q}' "$work/errors")
    [ "$status" -ne 0 ] && [ -n "$lock" ] || break
    holder=$(sed -n '/^E: Could not get lock /{s|.* It is held by \(.*\)|\1|p;q}' "$work/errors")
    if [ "$tries" -eq 0 ]; then
      echo "The package manager is still busy after $lock_wait_minutes minutes: ${holder:-another process} holds $lock; try again once it has finished." >&2
      exit 1
    fi
    if [ -z "$told" ]; then
      echo "The package manager is busy: ${holder:-another process} holds $lock; waiting for it to finish, up to $lock_wait_minutes minutes." >&2
      told=yes
    fi
    tries=$((tries - 1))
    sleep "$lock_pause"
  done
  tee -a "$work/said" < "$work/errors" >&2
  return "$status"
}

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
      echo "Kolvenda needs packages that this user cannot install (not root, and no sudo); as root, run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  tries=$((lock_wait_minutes * 60 / lock_pause))
  told=""
  if ! apt_get update -qq || ! apt_get install -y -qq "${missing[@]}"; then
    # Without network the update only warns; the install then fails.
    if grep -q "Failed to fetch" "$work/said"; then
      echo "Kolvenda needs packages that could not be downloaded (no network to the package archive?); once it can be reached, run: ${sudo:+sudo }apt-get install ${missing[*]}" >&2
    fi
    exit 1
  fi
fi

cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
