#!/usr/bin/env bash
# Runs a command on the X11 platform against a private X server (Xvfb, one
# 1280×1024 screen of 24-bit colour, never reset), in a home of its own;
# the server is stopped on every way out. No window manager manages the
# screen, unless --window-manager is given: openbox then does, with its
# default settings, from before the command starts. Where Xvfb (or openbox,
# when asked for) is not installed the command does not run and the script
# ends with 77, which CTest counts as a skip.
set -euo pipefail

window_manager=no
if [ "${1:-}" = --window-manager ]; then
  window_manager=yes
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--window-manager] <command> [argument...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: no X server can be started here: Xvfb is not installed (scripts/setup.sh installs it)"
  exit 77
fi
if [ "$window_manager" = yes ] && ! command -v openbox >/dev/null; then
  echo "SKIP: no window manager can be started here: openbox is not installed (scripts/setup.sh installs it)"
  exit 77
fi

source "$(dirname "$0")/../kit/private-server.sh" xvfb

mkdir -m 700 "$work/home" "$work/runtime" "$work/config" "$work/data" "$work/cache"
# The server picks a free display and writes its number once it listens.
# It never resets, as a desktop's server (its window manager always
# connected) never does: one that resets when its last client leaves drops
# the clients still connecting then, and the programs that a test starts
# side by side come and go in any order.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/server.log" 2>&1 &
server=$!
deadline=$((SECONDS + 30))
while [ ! -s "$work/display" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$server" 2>/dev/null; do
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start; its log:" >&2
  cat "$work/server.log" >&2 || true
  exit 1
fi

export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"
# No desktop session: no desktop theme, no input method, and a session bus
# address where nothing listens, so that a connection fails at once (with
# none, libdbus would try to launch a bus for the X display, which leaks).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME QT_IM_MODULE QT_SCALE_FACTOR
if [ "$window_manager" = yes ]; then
  # Openbox runs its start-up command once it manages the screen.
  openbox --sm-disable --startup "touch '$work/managed'" >"$work/window-manager.log" 2>&1 &
  companion=$!
  deadline=$((SECONDS + 30))
  while [ ! -e "$work/managed" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$companion" 2>/dev/null; do
    sleep 0.1
  done
  if [ ! -e "$work/managed" ]; then
    echo "FAIL: openbox did not start; its log:" >&2
    cat "$work/window-manager.log" >&2 || true
    exit 1
  fi
fi
status=0
"$@" || status=$?
exit "$status"
