# Sourced, with a name, by the scripts that run a command against a server
# of their own (heard/with-null-sink.sh, screen/with-xvfb.sh): a temporary
# folder in $work; the server whose process id the script puts in $server,
# and the client of it whose process id it puts in $companion (a window
# manager), are stopped, the client first, and the folder removed, on every
# way out.
work=$(mktemp -d "${TMPDIR:-/tmp}/kolvenda-$1.XXXXXX")
server=""
companion=""
stop_process() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$1" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
stop_server() {
  stop_process "$companion"
  stop_process "$server"
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
