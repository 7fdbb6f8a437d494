#!/usr/bin/env bash
# scripts/setup.sh and the package manager: it waits, saying so once, while
# another process holds one of apt's locks, and gives up after a few minutes
# naming that process; it says in one line what to install, and how, when it
# cannot (no root and no sudo, no network to the package archive); it calls
# no apt-get nor sudo when nothing is missing. The package tools, id, sleep
# and cmake are stand-ins that record their calls, on a PATH of their own
# that holds nothing else but the few plain tools the script uses, so the
# real apt is never reached and no pause lasts.
set -u
source_dir=${1:?usage: check-setup-packages.sh <source folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in dirname mktemp sed tee grep rm nproc env cat; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done

standin() {
  { echo '#!/bin/sh'; cat; } > "$work/stand-ins/$1"
  chmod +x "$work/stand-ins/$1"
}
mkdir "$work/stand-ins"
standin id <<EOF2
cat "$work/uid"
EOF2
standin dpkg-query <<EOF2
[ -e "$work/installed" ] && printf 'install ok installed'
EOF2
standin sudo <<EOF2
echo sudo >> "$work/sudos"
VIA=sudo: exec "\$@"
EOF2
standin sleep <<EOF2
echo "\$1" >> "$work/pauses"
EOF2
standin cmake <<EOF2
echo cmake >> "$work/calls"
EOF2
# The apt column says which step fails and how: update:N and install:N find
# a lock held N times, then free; install:always finds it held every time;
# install:offline is apt without network (the update only warns); broken, a
# failure that is neither. The messages are apt 2.6's own, in English or in
# German, as gettext chooses: LANGUAGE first, unless the locale is C.
standin apt-get <<EOF2
say() {
  locale=\${LC_ALL:-\${LC_MESSAGES:-\${LANG:-C}}}
  case \$locale:\${LANGUAGE:-\$locale} in
    C:*|C.*|POSIX:*) echo "\$1" ;;
    *:de*) echo "\$2" ;;
    *) echo "\$1" ;;
  esac >&2
}
for a; do case \$a in update|install) step=\$a ;; esac; done
echo "\${VIA:-}\$step" >> "$work/calls"
IFS=: read -r failing how < "$work/apt"
if [ "\$step:\$how" = update:offline ]; then
  say "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'" \\
      "W: Fehlschlag beim Holen von http://deb.debian.org/debian/dists/bookworm/InRelease Temporärer Fehlschlag beim Auflösen von »deb.debian.org«"
  say "W: Some index files failed to download. They have been ignored, or old ones used instead." \\
      "W: Einige Indexdateien konnten nicht heruntergeladen werden. Sie wurden ignoriert oder alte an ihrer Stelle benutzt."
fi
[ "\$failing" = "\$step" ] || exit 0
held=0
[ -e "$work/held" ] && read -r held < "$work/held"
case \$step:\$how in
  install:offline)
    say "E: Failed to fetch http://deb.debian.org/debian/pool/main/c/cmake/cmake_3.25.1-1_amd64.deb  Temporary failure resolving 'deb.debian.org'" \\
        "E: Fehlschlag beim Holen von http://deb.debian.org/debian/pool/main/c/cmake/cmake_3.25.1-1_amd64.deb Temporärer Fehlschlag beim Auflösen von »deb.debian.org«"
    say "E: Unable to fetch some archives, maybe run apt-get update or try with --fix-missing?" \\
        "E: Einige Archive konnten nicht heruntergeladen werden; vielleicht »apt-get update« ausführen oder mit »--fix-missing« probieren?" ;;
  install:broken)
    say "E: Unable to locate package qt6-base-dev" "E: Paket qt6-base-dev kann nicht gefunden werden." ;;
  update:*)
    [ "\$held" -lt "\$how" ] || exit 0
    echo \$((held + 1)) > "$work/held"
    say "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" \\
        "E: Sperre /var/lib/apt/lists/lock konnte nicht erlangt werden. Sie wird von Prozess 4242 (apt-get) gehalten."
    say "E: Unable to lock directory /var/lib/apt/lists/" \\
        "E: Das Verzeichnis /var/lib/apt/lists/ kann nicht gesperrt werden." ;;
  install:*)
    [ "\$how" = always ] || [ "\$held" -lt "\$how" ] || exit 0
    echo \$((held + 1)) > "$work/held"
    say "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 812 (unattended-upgr)" \\
        "E: Sperre /var/lib/dpkg/lock-frontend konnte nicht erlangt werden. Sie wird von Prozess 812 (unattended-upgr) gehalten."
    say "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" \\
        "E: Erlangen der Sperre für die Dpkg-Oberfläche (/var/lib/dpkg/lock-frontend) nicht möglich; wird sie von einem anderen Prozess verwendet?" ;;
esac
exit 100
EOF2

status=0
fail() {
  echo "FAIL ($1): $2"
  status=1
}

# The calls in order, a run of the same call told once: "sudo:" marks apt-get
# through sudo.
calls_of() {
  [ -e "$work/calls" ] || return 0
  uniq "$work/calls" | paste -sd, -
}

# name, user id, whether sudo is installed, whether packages are missing,
# how apt-get fails (ok, or as its stand-in above says), the exit status (0
# or fail), the calls, the pauses (a count, or "bound": as many as it takes to
# give up, a few minutes' worth), what the set-up says of its own: - (nothing
# at all), waits (one line naming the lock's holder, then it goes on),
# gives-up (that line, then a last one naming the holder again), no-sudo
# (one line, the command), offline (one line after apt-get's, the command),
# apt (nothing of its own, apt-get's errors only)
while read -r name uid sudo missing apt expected calls pauses says; do
  rm -rf "$work/row" "$work/installed" "$work/held" "$work/calls" "$work/pauses" "$work/sudos"
  mkdir "$work/row"
  cp -P "$work/bin/"* "$work/stand-ins/"* "$work/row/"
  [ "$sudo" = yes ] || rm "$work/row/sudo"
  [ "$missing" = yes ] || touch "$work/installed"
  echo "$uid" > "$work/uid"
  echo "$apt" > "$work/apt"
  # As on a German desktop: apt would speak German.
  env -i PATH="$work/row" TMPDIR="$work" LANG=de_DE.UTF-8 "$BASH" "$source_dir/scripts/setup.sh" > "$work/out" 2> "$work/err"
  code=$?
  if [ "$expected" = 0 ]; then
    [ "$code" -eq 0 ] || fail "$name" "ended with status $code: $(cat "$work/err")"
  else
    [ "$code" -ne 0 ] || fail "$name" "ended with status 0"
  fi
  [ "$calls" != - ] || calls=""
  [ "$(calls_of)" = "$calls" ] || fail "$name" "called '$(calls_of)', not '$calls'"

  # sudo runs apt-get and nothing else.
  sudos=$(cat "$work/sudos" 2>/dev/null | wc -l)
  [ "$sudos" -eq "$(grep '^sudo:' "$work/calls" 2>/dev/null | wc -l)" ] || fail "$name" "called sudo for more than apt-get"

  # Every pause is followed by one more try of the same step.
  tries=$(grep -v cmake "$work/calls" 2>/dev/null | wc -l)
  steps=$(grep -v cmake "$work/calls" 2>/dev/null | uniq | wc -l)
  paused=$(cat "$work/pauses" 2>/dev/null | wc -l)
  [ $((tries - steps)) -eq "$paused" ] || fail "$name" "$tries tries of $steps steps after $paused pauses"
  if [ "$pauses" = bound ]; then
    seconds=$(($(paste -sd+ "$work/pauses" 2>/dev/null)))
    [ "$seconds" -ge 120 ] && [ "$seconds" -le 600 ] \
      || fail "$name" "gave up after $seconds s of pauses, not a few minutes"
  else
    [ "$paused" -eq "$pauses" ] || fail "$name" "paused $paused times, not $pauses"
  fi

  case $apt in
    update:*) holder="process 4242 (apt-get) holds /var/lib/apt/lists/lock" ;;
    *) holder="process 812 (unattended-upgr) holds /var/lib/dpkg/lock-frontend" ;;
  esac
  command="apt-get install cmake g++ make qt6-base-dev"
  [ "$uid" = 0 ] || [ "$sudo" = no ] || command="sudo $command"
  lines=$(wc -l < "$work/err")
  # apt's lines begin with E: or W:, in every language.
  own=$(grep -cv '^[EW]: ' "$work/err")
  last=$(tail -n 1 "$work/err")
  case $says in
    -) [ "$lines" -eq 0 ] || fail "$name" "said: $(cat "$work/err")" ;;
    apt) [ "$own" -eq 0 ] && [ "$lines" -gt 0 ] || fail "$name" "did not pass on apt-get's errors alone: $(cat "$work/err")" ;;
    waits|gives-up)
      [ "$says" = waits ] && want=1 || want=2
      [ "$lines" -eq "$want" ] && [ "$(grep -cF "$holder" "$work/err")" -eq "$want" ] \
        || fail "$name" "did not say in $want line(s) that $holder: $(cat "$work/err")" ;;
    no-sudo|offline)
      [ "$own" -eq 1 ] || fail "$name" "did not say it in one line: $(cat "$work/err")"
      [[ $last == *": $command "*" fuse3" ]] || fail "$name" "did not end with the command to install what is missing: $last"
      [ "$says" = offline ] || [ "$lines" -eq 1 ] || fail "$name" "said more than one line: $(cat "$work/err")"
      [ "$says" = no-sudo ] || [ "$lines" -gt 1 ] || fail "$name" "did not pass on apt-get's errors: $(cat "$work/err")"
      [ "$says" = no-sudo ] || [[ $last == *network* ]] || fail "$name" "did not say the archive cannot be reached: $last" ;;
  esac
done <<'ROWS'
nothing-missing          1000 yes no  ok              0    cmake                          0     -
nothing-missing-no-sudo  1000 no  no  ok              0    cmake                          0     -
installs-as-root         0    yes yes ok              0    update,install,cmake           0     -
installs-through-sudo    1000 yes yes ok              0    sudo:update,sudo:install,cmake 0     -
lists-lock-released      0    no  yes update:2        0    update,install,cmake           2     waits
frontend-lock-released   1000 yes yes install:3       0    sudo:update,sudo:install,cmake 3     waits
lock-held-past-the-bound 0    no  yes install:always  fail update,install                 bound gives-up
no-root-no-sudo          1000 no  yes ok              fail -                              0     no-sudo
offline                  1000 yes yes install:offline fail sudo:update,sudo:install       0     offline
install-fails            0    no  yes install:broken  fail update,install                 0     apt
ROWS
[ $status -ne 0 ] || echo "PASS"
exit $status
