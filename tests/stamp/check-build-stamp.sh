#!/usr/bin/env bash
# check-build-stamp.sh SOURCE_DIR GENERATOR CXX_COMPILER
# The build stamp moves only when the program's sources change: configured
# again and built, as scripts/play.sh does before every game, a build folder
# with nothing changed keeps its stamp header as it was, so that nothing is
# compiled or linked again, however late the build comes; a change to one
# of the program's sources moves the stamp to the build that follows. A copy
# of the sources, configured in a folder of its own, where only the stamp is
# built; SOURCE_DATE_EPOCH is the clock, an hour later at each step.
set -u
source_dir=$1
generator=$2
compiler=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL ($1): $2"
  status=1
}

cp -R "$source_dir/CMakeLists.txt" "$source_dir/cmake" "$source_dir/src" "$source_dir/tools" \
  "$source_dir/desktop" "$source_dir/tests" "$work/"
build=$work/build
header=$build/generated/BuildStamp.h
clock=1700000000

# The header's text and time of writing, or "none".
state() {
  if [ -e "$header" ]; then
    stat -c '%y' "$header"
    cat "$header"
  else
    echo none
  fi
}
# The stamp the header holds.
stamp() { sed -n 's/^#define KOLVENDA_BUILD_STAMP "\(.*\)"$/\1/p' "$header" 2>/dev/null; }
# The stamp of a build at the clock's time, as the header writes it.
stamp_at() { date -u -d "@$1" '+%Y-%m-%d\u00a0%H:%M\u00a0UTC'; }
configure() {
  SOURCE_DATE_EPOCH=$clock cmake -S "$work" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
}
build_stamp() {
  SOURCE_DATE_EPOCH=$clock cmake --build "$build" --target kolvenda_build_stamp > "$work/log" 2>&1 \
    || { cat "$work/log"; exit 1; }
}

# Configuring does not write the stamp, a first time or again an hour later.
configure
before=$(state)
clock=$((clock + 3600))
configure
[ "$(state)" = "$before" ] || fail configure "configuring again an hour later rewrote the stamp: $(stamp)"
build_stamp
[ "$(stamp)" = "$(stamp_at $clock)" ] || fail first-build "stamped '$(stamp)', not '$(stamp_at $clock)'"

# name, the file touched (- for none), whether the stamp moves
while read -r name file moves; do
  clock=$((clock + 3600))
  before=$(state)
  was=$(stamp)
  configure
  if [ "$file" != - ]; then
    # A change made later than the last build, whatever the resolution of
    # the file system's clock.
    sleep 1
    touch "$work/$file"
  fi
  build_stamp
  if [ "$moves" = yes ]; then
    [ "$(stamp)" = "$(stamp_at $clock)" ] || fail "$name" "stamped '$(stamp)', not '$(stamp_at $clock)'"
  else
    [ "$(state)" = "$before" ] || fail "$name" "rewrote the stamp header: '$was', now '$(stamp)'"
  fi
done <<'ROWS'
nothing-changed         -                          no
a-source-of-a-layer     src/game/GameState.cpp     yes
nothing-changed-since   -                          no
a-header                src/support/Seams.h        yes
the-program-main        src/main.cpp               yes
a-layer-list            src/about/CMakeLists.txt   yes
the-top-list            CMakeLists.txt             yes
a-test                  tests/tst_gamerules.cpp    no
ROWS
[ $status -ne 0 ] || echo "PASS"
exit $status
