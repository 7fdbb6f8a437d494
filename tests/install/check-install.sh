#!/usr/bin/env bash
# check-install.sh BUILD_DIR IDENTIFIER HARNESS
# Installs the build into a prefix of its own, validates what it installs for
# the desktop, then starts the installed program headless in a home of its
# own: a first run of the harness (the program with its dialogs answered)
# leaves a game in the preferences file, so that the installed program starts
# without the About window; a second launch hands its document over to it
# and ends; the system's quit then ends it normally.
set -euo pipefail
build=$1
id=$2
harness=$3

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Asks the program to quit as the system does, gives it 20 s to end and
# sets `status` to its exit status.
terminate() {
  kill -TERM "$pid"
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end after the system's quit"
  status=0
  wait "$pid" || status=$?
  pid=
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
desktop-file-validate "$share/applications/$id.desktop"
grep -qx 'Exec=kolvenda %f' "$share/applications/$id.desktop" || fail "Exec line"
grep -qx 'MimeType=application/x-kolvenda;' "$share/applications/$id.desktop" || fail "MimeType line"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
update-mime-database "$share/mime"
grep -qx '50:application/x-kolvenda:\*\.kolvenda' "$share/mime/globs2" || fail "glob of the document type"
grep -qx 'application/x-kolvenda text/plain' "$share/mime/subclasses" || fail "document type under text/plain"

png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no icon of $size"
  [ "$(png_width "$icon")" = "$size" ] || fail "icon of $size is $(png_width "$icon") wide"
done

# Where the installed program looks for its pictures and sounds (beside the
# binaries' folder, in the data folder): all of them are there.
resources=$prefix/bin/../share/kolvenda/resources
[ "$(find "$resources" -name '*.png' | wc -l)" = 156 ] || fail "pictures"
[ "$(find "$resources" -name '*.wav' | wc -l)" = 20 ] || fail "sounds"
# Its modules, loaded when first needed, in the library folder; the program
# itself maps neither Qt Multimedia nor Qt Network at start.
for module in kolvenda-sound-effects kolvenda-network; do
  [ -f "$prefix/lib/kolvenda/$module.so" ] || fail "module $module"
done
if ldd "$prefix/bin/kolvenda" | grep -E 'libQt6(Multimedia|Network)'; then
  fail "the program links what its modules bring"
fi

home=$work/home
mkdir -p "$home/run"
chmod 700 "$home/run"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=offscreen

# A first launch, answered, then quit: the preferences keep its game.
"$harness" >"$work/harness.log" 2>/dev/null &
pid=$!
for _ in $(seq 300); do grep -qx started "$work/harness.log" && break; sleep 0.1; done
grep -qx started "$work/harness.log" || fail "the harness did not start"
terminate "the harness"
[ "$status" = 0 ] || fail "the harness ended with $status"

"$prefix/bin/kolvenda" 2>/dev/null &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the installed program did not keep running"
timeout 20 "$prefix/bin/kolvenda" "$work/notes.txt" 2>/dev/null || fail "the second launch ended with $?"
kill -0 "$pid" 2>/dev/null || fail "the installed program ended at the second launch"
terminate "the installed program"
[ "$status" = 0 ] || fail "the installed program ended with $status after the system's quit"
echo "installed program: started, took a hand-over, quit"
