#!/usr/bin/env bash
# The Debian package as a player gets it: installed by dpkg into a scratch
# root (its own dpkg database, nothing of the machine touched), its menu entry
# and metainfo checked where they were laid, the installed game played
# headless through a whole level won by the built-in player, then removed:
# nothing it laid may be left.   tests/package/run.sh dist/marelle_V_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$root" "$data"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The libraries it depends on are the machine's, not the scratch root's.
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" >"$data/dpkg.log" 2>&1 ||
  { cat "$data/dpkg.log" >&2; fail "dpkg could not install $deb"; }
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' marelle)" = "install ok installed" ] ||
  fail "dpkg does not have the package installed"

for f in usr/bin/marelle usr/share/applications/org.marelle.Marelle.desktop \
         usr/share/metainfo/org.marelle.Marelle.metainfo.xml usr/share/marelle/assets/sprites.txt \
         usr/share/icons/hicolor/48x48/apps/org.marelle.Marelle.png \
         usr/share/icons/hicolor/512x512/apps/org.marelle.Marelle.png; do
  [ -e "$root/$f" ] || fail "the package laid no /$f"
done
desktop-file-validate "$root/usr/share/applications/org.marelle.Marelle.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.marelle.Marelle.metainfo.xml" >/dev/null ||
  fail "appstreamcli refuses the installed metainfo"

# The installed game, with its own assets: when it can, the test hides the
# build tree's, so that a game that still read them would fail here.
installed=$root/usr/bin/marelle
version=$("$installed" --version)
[ "$version" = "marelle $(dpkg-deb -f "$deb" Version)" ] || fail "--version says '$version'"
play=("$installed" --headless --data-dir "$data" --mode challenge --lvl 1 --screen game --autoplay
      --frames 1200 --trace "$data/trace.jsonl")
build_assets=$(cd "$(dirname "$0")/../.." && pwd)/build/assets
if [ "$(id -u)" -eq 0 ] && [ -d "$build_assets" ] && command -v unshare >/dev/null &&
   unshare -m true 2>/dev/null; then
  unshare -m sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$build_assets" env -u MARELLE_ASSETS "${play[@]}"
else
  env -u MARELLE_ASSETS "${play[@]}"
fi
grep -q '"event":"cloud"' "$data/trace.jsonl" || fail "the installed game did not reach the cloud of level 1"
grep -q '"event":"star","lvl":1,"nbre_etoiles":3' "$data/trace.jsonl" || fail "no third star on level 1"
grep -q '^nbre_etoiles1 *= *3' "$data/marelle.ini" || fail "the third star is not in the progress file"

dpkg --root="$root" --log=/dev/null --force-not-root -r marelle >/dev/null
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/*' | sort)
[ -z "$left" ] || fail "left behind after removal: $(echo "$left" | tr '\n' ' ')"
echo "package test: installed, played level 1 to its cloud with three stars, removed, nothing left"
