# Sourced, with a name, by the scripts that run a command against a server
# of their own (heard/with-null-sink.sh, screen/with-xvfb.sh): a temporary
# folder in $work; the server whose process id the script puts in $server is
# stopped, and the folder removed, on every way out.
work=$(mktemp -d "${TMPDIR:-/tmp}/kolvenda-$1.XXXXXX")
server=""
stop_server() {
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
    kill -TERM "$server" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
