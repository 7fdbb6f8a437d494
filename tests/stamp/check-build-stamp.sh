#!/usr/bin/env bash
# check-build-stamp.sh SOURCE_DIR GENERATOR CXX_COMPILER
# The build stamp moves only when the program's sources change: configured
# again and built, as scripts/play.sh does before every game, a build folder
# with nothing changed links nothing again, however late the build comes,
# and the program keeps its stamp; a change to one of the program's sources
# moves the stamp to the build that follows. A copy of the sources,
# configured in a folder of its own and built as a clean clone is (without
# optimisation: only the stamp matters); the stamp is the one compiled into
# the program. SOURCE_DATE_EPOCH is the clock, an hour later at each step.
# The copy compiles through a compiler cache of its own (ccache, where
# installed), empty at first: a touched file whose text is unchanged is
# compiled again from the cache, so that only the stamp's own source and the
# links cost a compile's time after the first build; the build system still
# decides, as it would without the cache, what is built again.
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
program=$build/bin/kolvenda
clock=1700000000
nbsp=$'\xc2\xa0'

# The stamp header's text and time of writing, or "none".
state() {
  if [ -e "$header" ]; then
    stat -c '%y' "$header"
    cat "$header"
  else
    echo none
  fi
}
# The stamps compiled into the program, one a line.
stamp() {
  LC_ALL=C grep -aoE "[0-9]{4}-[0-9]{2}-[0-9]{2}$nbsp[0-9]{2}:[0-9]{2}${nbsp}UTC" "$program" 2>/dev/null | sort -u
}
# The program's time of writing, and its stamps.
built() {
  stat -c '%y' "$program" 2>/dev/null || echo none
  stamp
}
# The stamp of a build at the clock's time.
stamp_at() { date -u -d "@$1" "+%Y-%m-%d$nbsp%H:%M${nbsp}UTC"; }
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_DIR=$work/ccache
  unset CCACHE_DISABLE
fi
configure() {
  SOURCE_DATE_EPOCH=$clock cmake -S "$work" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 "${launcher[@]}" > "$work/log" 2>&1 \
    || { cat "$work/log"; exit 1; }
}
build_program() {
  SOURCE_DATE_EPOCH=$clock cmake --build "$build" --target kolvenda --parallel "$(nproc)" > "$work/log" 2>&1 \
    || { tail -n 30 "$work/log"; echo "FAIL ($1): the program was not built"; exit 1; }
}

# Configuring does not write the stamp, a first time or again an hour later.
configure
before=$(state)
clock=$((clock + 3600))
configure
[ "$(state)" = "$before" ] || fail configure "configuring again an hour later rewrote the stamp header"
build_program first-build
[ "$(stamp)" = "$(stamp_at $clock)" ] || fail first-build "stamped '$(stamp)', not '$(stamp_at $clock)'"

# name, the file touched (- for none), whether the stamp moves
while read -r name file moves; do
  clock=$((clock + 3600))
  before=$(built)
  was=$(stamp)
  configure
  if [ "$file" != - ]; then
    # A change made later than the last build, whatever the resolution of
    # the file system's clock.
    sleep 1
    touch "$work/$file"
  fi
  build_program "$name"
  if [ "$moves" = yes ]; then
    [ "$(stamp)" = "$(stamp_at $clock)" ] || fail "$name" "stamped '$(stamp)', not '$(stamp_at $clock)'"
  else
    [ "$(built)" = "$before" ] || fail "$name" "linked the program again: stamped '$was', now '$(stamp)'"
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
