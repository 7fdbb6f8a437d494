#!/usr/bin/env bash
# check-install.sh BUILD_DIR IDENTIFIER HARNESS
# Installs the build as the README says, into ~/.local of a home of its own,
# and validates what it installs for the desktop; then starts the installed
# program headless: a first run of the harness (the program with its
# dialogs answered) leaves a game in the preferences file, so that the
# installed program starts without the About window; a second launch hands
# its document over to it and ends; the system's quit then ends it normally.
#
# Right after the installation, in the same session (the PATH without the
# prefix's bin), the desktop knows the document type and opens a saved game
# with the installed program: `gio open`, as a file manager does, reaches
# the copy that runs. The same in a home whose name holds characters that
# the desktop entry must quote, and in one whose name holds % (the key's
# field codes). Installed for a package (DESTDIR), the entry
# names the program where the package puts it, and the desktop's databases
# are left to the system.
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
# Waits up to `seconds` for the line `line` in the file `log`, from line
# `from` on.
wait_for_line() {
  local line=$1 log=$2 seconds=$3 from=${4:-1}
  for _ in $(seq $((seconds * 10))); do
    awk -v from="$from" -v line="$line" 'NR >= from && $0 == line { found = 1 } END { exit !found }' "$log" \
      && return 0
    sleep 0.1
  done
  return 1
}

# A home of its own, as a desktop session sees it, with the installation's
# prefix in it: ~/.local, not on the PATH.
use_home() {
  home=$1
  mkdir -p "$home"
  export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config
  export XDG_RUNTIME_DIR=$work/run-$((++homes))
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  prefix=$home/.local
  share=$prefix/share
  case ":$PATH:" in *":$prefix/bin:"*) fail "the prefix's bin is on the PATH" ;; esac
}
homes=0
# The system's applications (its text editor) and no others; no display and
# no session bus, so that nothing reaches a desktop outside the test.
export XDG_DATA_DIRS=/usr/share LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

use_home "$work/home"
cmake --install "$build" --prefix ~/.local >/dev/null

entry=$share/applications/$id.desktop
desktop-file-validate "$entry"
grep -qxF "Exec=\"$prefix/bin/kolvenda\" %f" "$entry" || fail "Exec line: $(grep ^Exec= "$entry")"
grep -qx 'MimeType=application/x-kolvenda;' "$entry" || fail "MimeType line"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
# The installation itself brought the desktop's databases up to date.
grep -qx '50:application/x-kolvenda:\*\.kolvenda' "$share/mime/globs2" || fail "glob of the document type"
grep -qx 'application/x-kolvenda text/plain' "$share/mime/subclasses" || fail "document type under text/plain"
grep -qx "application/x-kolvenda=$id.desktop;" "$share/applications/mimeinfo.cache" \
  || fail "the program for the document type"

png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no icon of $size"
  [ "$(png_width "$icon")" = "$size" ] || fail "icon of $size is $(png_width "$icon") wide"
done
# The desktop reads the icons themselves: no icon cache is made where there
# was none.
[ ! -e "$share/icons/hicolor/icon-theme.cache" ] || fail "an icon cache made where there was none"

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

# A first launch, answered, then quit: the preferences keep its game, which
# is also the saved game opened below.
"$harness" >"$work/harness.log" 2>/dev/null &
pid=$!
wait_for_line started "$work/harness.log" 30 || fail "the harness did not start"
terminate "the harness"
[ "$status" = 0 ] || fail "the harness ended with $status"
saved_game=$work/saved-game
cp "$XDG_DATA_HOME/org.kolvenda.Kolvenda Datas/Kolvenda Prefs.txt" "$saved_game"

"$prefix/bin/kolvenda" 2>/dev/null &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the installed program did not keep running"
timeout 20 "$prefix/bin/kolvenda" "$work/notes.txt" 2>/dev/null || fail "the second launch ended with $?"
kill -0 "$pid" 2>/dev/null || fail "the installed program ended at the second launch"
terminate "the installed program"
[ "$status" = 0 ] || fail "the installed program ended with $status after the system's quit"
echo "installed program: started, took a hand-over, quit"

# opens_saved_games NAME: in the current home, installed there, the desktop
# gives the game as the default for its documents, and opening a saved game
# as a file manager does starts the installed program with it, which hands
# it over to the copy that runs (the harness): that copy opens it, with its
# chime.
opens_saved_games() {
  local types
  types=$(gio mime application/x-kolvenda)
  [[ ${types%%$'\n'*} == "Default application for "*": $id.desktop" ]] || fail "$1: $types"
  local document="$HOME/Saved game.kolvenda"
  cp "$saved_game" "$document"
  "$harness" >"$work/copy.log" 2>/dev/null &
  pid=$!
  wait_for_line started "$work/copy.log" 30 || fail "$1: the harness did not start"
  local mark=$(($(wc -l < "$work/copy.log") + 1))
  gio open "$document" >"$work/gio.log" 2>&1 || fail "$1: gio open: $(cat "$work/gio.log")"
  wait_for_line "sound Carillon" "$work/copy.log" 30 "$mark" \
    || fail "$1: the saved game did not reach the copy that runs: $(tail -n "+$mark" "$work/copy.log")"
  terminate "$1: the harness"
  [ "$status" = 0 ] || fail "$1: the harness ended with $status"
  echo "$1: the desktop opens saved games with the installed program"
}
opens_saved_games "installed as the README says"

# A home whose name holds a space and the characters an Exec line quotes,
# escapes or reserves, a line break among them, with another program's icon
# and an icon cache, which the installation keeps up to date.
other_icon=$share/icons/hicolor/48x48/apps/$id.png
use_home "$work/"$'the player\'s "home" $HOME `x` ;#&(|)*?~<>\nsecond line'
mkdir -p "$share/icons/hicolor/48x48/apps"
cp "$other_icon" "$share/icons/hicolor/48x48/apps/another-program.png"
gtk-update-icon-cache -q -t -f "$share/icons/hicolor"
cmake --install "$build" --prefix ~/.local >/dev/null
desktop-file-validate "$share/applications/$id.desktop"
grep -qaF "$id" "$share/icons/hicolor/icon-theme.cache" || fail "the icon cache without the program's icon"
opens_saved_games "a home of any name"

# A home whose name holds %, alone, doubled and before a field code's
# letter: the desktop finds the program, and starts it by its path as it
# is.
use_home "$work/"'100% player %f %%u'
cmake --install "$build" --prefix ~/.local >/dev/null
desktop-file-validate "$share/applications/$id.desktop"
opens_saved_games "a home whose name holds %"

# For a package: the entry names the program where the package puts it,
# and the databases are the system's to update where it is unpacked.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
grep -qxF 'Exec="/usr/bin/kolvenda" %f' "$stage/usr/share/applications/$id.desktop" \
  || fail "Exec line under DESTDIR: $(grep ^Exec= "$stage/usr/share/applications/$id.desktop")"
for database in mime/mime.cache mime/globs2 applications/mimeinfo.cache icons/hicolor/icon-theme.cache; do
  [ ! -e "$stage/usr/share/$database" ] || fail "a database made under DESTDIR: $database"
done
echo "installed for a package: the entry names /usr/bin/kolvenda, no database made"
