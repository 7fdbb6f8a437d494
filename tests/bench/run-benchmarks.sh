#!/usr/bin/env bash
# start_to_window.sh BUILD_DIR [RUNS]
# The time from a program's start to its window on the display, for the game
# and for a bare Qt window, on one private Xvfb display: the median of RUNS
# runs of each (15 by default), taken in turns, and their ratio. The game
# starts as a player's usual launch does: its preferences file holds the
# game of the last quit, so no About window comes first.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
bin=$build/bin
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")

mkdir -p "$work/home/run"
chmod 700 "$work/home/run"
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/home/run QT_QPA_PLATFORM=xcb

# A first launch, its About window answered, then quit: the game is kept.
QT_QPA_PLATFORM=offscreen "$bin/program_harness" >"$work/first.log" 2>/dev/null &
first=$!
for _ in $(seq 300); do grep -qx started "$work/first.log" && break; sleep 0.1; done
kill -TERM "$first"
wait "$first"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$work/game"
: >"$work/bare"
# One unmeasured run of each warms the caches.
"$bin/window_stopwatch" Kolvenda "$bin/kolvenda" >/dev/null 2>&1
"$bin/window_stopwatch" Bare "$bin/bench_bare_window" >/dev/null 2>&1
for _ in $(seq "$runs"); do
  "$bin/window_stopwatch" Kolvenda "$bin/kolvenda" 2>/dev/null >>"$work/game"
  "$bin/window_stopwatch" Bare "$bin/bench_bare_window" 2>/dev/null >>"$work/bare"
done
game=$(median <"$work/game")
bare=$(median <"$work/bare")
echo "start to window, median of $runs runs on one Xvfb display:"
echo "  Kolvenda:        $game ms"
echo "  bare Qt window:  $bare ms"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "  ratio:           %.2f\n", g / b }'
