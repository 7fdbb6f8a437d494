#!/usr/bin/env bash
# Set-up, the game's build (not the tests'), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --game
exec build/bin/kolvenda
