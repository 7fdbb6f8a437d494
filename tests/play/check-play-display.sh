#!/usr/bin/env bash
# scripts/play.sh without a display says so in one line and ends before it
# installs or builds anything; with one, it goes on to the set-up. The tools
# the set-up would call first are replaced by stand-ins that only record the
# call, so nothing is installed or built either way.
set -u
source_dir=${1:?usage: check-play-display.sh <source folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in dpkg-query apt-get sudo cmake; do
  printf '#!/bin/sh\necho %s >> "%s/calls"\nexit 1\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

status=0
fail() {
  echo "FAIL ($1): $2"
  status=1
}

# name, DISPLAY, WAYLAND_DISPLAY ("-" for unset, '' for empty), whether the
# set-up starts
while read -r name display wayland starts; do
  rm -f "$work/calls"
  environment=(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH")
  [ "$display" = - ] || environment+=(DISPLAY="${display//\'/}")
  [ "$wayland" = - ] || environment+=(WAYLAND_DISPLAY="${wayland//\'/}")
  "${environment[@]}" bash "$source_dir/scripts/play.sh" > "$work/out" 2> "$work/err"
  code=$?
  if [ "$starts" = no ]; then
    [ "$code" -ne 0 ] || fail "$name" "ended with status 0"
    [ ! -e "$work/calls" ] || fail "$name" "went on to: $(tr '\n' ' ' < "$work/calls")"
    [ ! -s "$work/out" ] || fail "$name" "wrote on its standard output: $(cat "$work/out")"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$name" "did not say it in one line: $(cat "$work/err")"
    grep -q "graphical desktop session" "$work/err" && grep -q "Xvfb" "$work/err" \
      || fail "$name" "did not say what the game needs: $(cat "$work/err")"
  else
    [ -e "$work/calls" ] || fail "$name" "refused to start: $(cat "$work/err")"
  fi
done <<'ROWS'
no-display - - no
empty-display '' - no
empty-both '' '' no
x11 :99 - yes
wayland - wayland-0 yes
ROWS
[ $status -ne 0 ] || echo "PASS"
exit $status
