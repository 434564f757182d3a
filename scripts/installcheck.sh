#!/usr/bin/env bash
# Checks an install of the built tree: cmake --install into a temporary DESTDIR, the menu entries
# and metainfo validated, the game and the editor started by their menu entries' commands from
# another folder, headless, with a temporary home (their files must land in the user's folder and
# nothing in the installed tree may change), a demo replayed by the installed quillnest-sim, then
# the Debian package built, its contents listed and lintian run on it: any error or warning that
# the package does not override fails the check. Needs a finished build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(cd "${QUILLNEST_BUILD_DIR:-build}" && pwd)
work=$(mktemp -d /tmp/quillnest-installcheck-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "installcheck: $*" >&2
  exit 1
}

installed=(
  games/quillnest games/quillnest-editor
  bin/quillnest-levels bin/quillnest-pack bin/quillnest-sim bin/quillnest-solve
  share/quillnest/quillnest.dxg share/quillnest/meniu.dxg share/quillnest/Editor.dxg
  share/quillnest/computer.dxg share/quillnest/forest.dxg share/quillnest/underground.dxg
  share/quillnest/kitchen.dxg share/quillnest/sounds.dxg share/quillnest/menu.ogg
  share/quillnest/Quillnest.cfg share/quillnest/Quillnest.lev share/quillnest/Editor.hlp
  share/quillnest/demos/01-first-steps.qnr
  share/applications/org.quillnest.Quillnest.desktop
  share/applications/org.quillnest.Quillnest.Editor.desktop
  share/metainfo/org.quillnest.Quillnest.metainfo.xml
  share/metainfo/org.quillnest.Quillnest.Editor.metainfo.xml
  share/mime/packages/quillnest-levels.xml
  share/icons/hicolor/16x16/apps/quillnest.png share/icons/hicolor/256x256/apps/quillnest-editor.png
  share/man/man6/quillnest.6.gz share/man/man6/quillnest-editor.6.gz
  share/man/man1/quillnest-levels.1.gz share/man/man1/quillnest-pack.1.gz
  share/man/man1/quillnest-sim.1.gz share/man/man1/quillnest-solve.1.gz
  share/doc/quillnest/copyright share/doc/quillnest/changelog.gz share/lintian/overrides/quillnest
)

echo "== cmake --install into a temporary DESTDIR"
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >"$work/install.log"
root="$work/root/usr"
for path in "${installed[@]}"; do
  [ -f "$root/$path" ] || fail "not installed: $path"
done

echo "== menu entries and metainfo"
desktop-file-validate "$root"/share/applications/*.desktop
appstreamcli validate --no-net "$root"/share/metainfo/*.xml

# The program a menu entry starts, inside the temporary root: its Exec line without field codes.
entryprogram() {
  local exec
  exec=$(sed -n 's/^Exec=//p' "$root/share/applications/$1")
  exec=${exec%% %*}
  [[ "$exec" == /usr/games/* ]] || fail "$1 does not start a program in /usr/games: $exec"
  [ -x "$work/root$exec" ] || fail "$1 starts $exec, which is not installed"
  echo "$work/root$exec"
}
game=$(entryprogram org.quillnest.Quillnest.desktop)
editor=$(entryprogram org.quillnest.Quillnest.Editor.desktop)

echo "== the installed game, headless, with a temporary home, started from another folder"
cd /
snapshot() { (cd "$work/root" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$work/before"
home="$work/home"
data="$home/data"
mkdir -p "$home"
# The game ends its frame loop on the terminate signal and closes as on the window's close button.
status=0
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout --preserve-status 4 "$game" --window >"$work/game.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the installed game ended with status $status"; }
[ -f "$data/quillnest/Quillnest.cfg" ] || fail "no configuration in the user's folder $data/quillnest"
[ -f "$data/quillnest/playersnames.grf" ] || fail "no player names in the user's folder $data/quillnest"
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the game changed the installed tree"

# The editor must come up (and stay up) from the installed tree too.
status=0
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$data" QT_QPA_PLATFORM=offscreen \
  timeout 3 "$editor" >"$work/editor.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/editor.log" >&2; fail "the installed editor ended with status $status"; }
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the editor changed the installed tree"

echo "== a demo replayed by the installed quillnest-sim, its levels file found among the data files"
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$root/bin/quillnest-sim" --replay "$root/share/quillnest/demos/01-first-steps.qnr" \
  >"$work/sim.json" 2>"$work/sim.log" || { cat "$work/sim.log" >&2; fail "the installed quillnest-sim failed"; }
grep -q '"exitreached":true' "$work/sim.json" || fail "the installed quillnest-sim did not play the demo to the exit"

echo "== the Debian package"
rm -f "$build_dir"/quillnest_*.deb
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$build_dir"/quillnest_*.deb)
dpkg-deb -c "$deb" >"$work/contents"
for path in "${installed[@]}"; do
  grep -q " \./usr/$path\$" "$work/contents" || fail "$(basename "$deb") lacks /usr/$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libqt6widgets fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "$(basename "$deb") does not depend on $needed: $depends"
done
echo "== lintian"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian reports errors or warnings on $(basename "$deb")"
}
echo "installcheck: $(basename "$deb") and the install are good"
