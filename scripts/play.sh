#!/usr/bin/env bash
# Set-up, the game's build (not the tests'), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a display the build would take minutes, and Qt would then fail
# with a message that suggests reinstalling.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kolvenda needs a graphical desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set; on a machine without one, start a virtual X server such as Xvfb and set DISPLAY to it." >&2
  exit 1
fi
scripts/setup.sh --game
exec build/bin/kolvenda
