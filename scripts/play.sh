#!/usr/bin/env bash
# Set-up, build, then start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/bin/kolvenda
