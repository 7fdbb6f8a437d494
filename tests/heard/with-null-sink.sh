#!/usr/bin/env bash
# Runs a command against a private PulseAudio server whose only sink is a
# null sink, so that what the command plays can be recorded from the sink's
# monitor (named in KOLVENDA_MONITOR; the sink in KOLVENDA_SINK). The server
# lives in a temporary folder of its own, reads no system or user
# configuration, and is stopped on every way out. Everything that waits has a
# deadline: a machine where the audio stack cannot start fails loudly.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 <command> [argument...]" >&2
  exit 2
fi
for tool in pulseaudio pactl parec timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: '$tool' is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

source "$(dirname "$0")/../kit/private-server.sh" sink

mkdir -m 700 "$work/runtime" "$work/home" "$work/config" "$work/state"
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export PULSE_RUNTIME_PATH="$work/runtime"
export PULSE_STATE_PATH="$work/state"
export PULSE_CONFIG_PATH="$work/config"
export PULSE_COOKIE="$work/cookie"
socket="$work/runtime/native"
sink=kolvenda_null

# -n: no default script, so no system configuration and no real device. The
# server runs as an ordinary user server even as root (CI); no real-time or
# shared-memory privileges are asked for, and without clients it ends by
# itself after a minute, should this script ever be killed outright. It gets
# no display or session bus, so it never launches a bus daemon.
env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
  pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
    --exit-idle-time=60 --realtime=no --high-priority=no --disable-shm=yes \
    --log-target="file:$work/server.log" --log-level=info \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    -L "module-null-sink sink_name=$sink rate=44100 channels=1 norewinds=1 sink_properties=device.description=Kolvenda-null" &
server=$!
export PULSE_SERVER="unix:$socket"

ready=""
deadline=$((SECONDS + 15))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$server" 2>/dev/null || break
  if timeout 2 pactl info >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "FAIL: the private PulseAudio server did not start; its log:" >&2
  cat "$work/server.log" >&2 2>/dev/null || true
  exit 1
fi
if ! timeout 5 pactl set-default-sink "$sink"; then
  echo "FAIL: the null sink is not there; the server's log:" >&2
  cat "$work/server.log" >&2 2>/dev/null || true
  exit 1
fi

export KOLVENDA_SINK="$sink"
export KOLVENDA_MONITOR="$sink.monitor"
status=0
timeout -k 10 240 "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- end of the PulseAudio server's log ---" >&2
  tail -n 40 "$work/server.log" >&2 2>/dev/null || true
fi
exit "$status"
