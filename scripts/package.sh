#!/usr/bin/env bash
# Makes what a player or a host installs, into dist/:
#   dist/marelle_VERSION_ARCH.deb     the desktop game (apt install ./dist/marelle_…deb)
#   dist/marelle-web-VERSION.zip      the page, for any folder of any static web host
#   scripts/package.sh [--deb|--web]  one of the two only
# The version is the project's (CMakeLists.txt); the package's dependencies are
# what dpkg-shlibdeps finds for the libraries the binary links.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

make_deb=1 make_web=1
for a in "$@"; do
  case "$a" in
    --deb) make_web=0 ;;
    --web) make_deb=0 ;;
    *) echo "usage: scripts/package.sh [--deb|--web]" >&2; exit 2 ;;
  esac
done
marelle_install_deps dpkg-dev desktop-file-utils appstream
jobs=$(marelle_jobs)
mkdir -p dist

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target marelle
version=$(build/app/marelle --version | sed -n 's/^marelle //p')
[ -n "$version" ] || { echo "package.sh: the game says no version" >&2; exit 1; }

if [ "$make_deb" = 1 ]; then
  # The menu entry and the metainfo are checked as the desktop will read them.
  desktop-file-validate build/packaging/org.marelle.Marelle.desktop
  appstreamcli validate --no-net --explain build/packaging/org.marelle.Marelle.metainfo.xml >/dev/null ||
    { appstreamcli validate --no-net build/packaging/org.marelle.Marelle.metainfo.xml; exit 1; }
  (cd build && cpack -G DEB >/dev/null) || (cd build && cpack -G DEB --verbose)
  rm -rf dist/_CPack_Packages
  deb=dist/marelle_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || { echo "package.sh: no $deb" >&2; exit 1; }
  echo "The package: $deb ($(dpkg-deb -f "$deb" Depends))"
fi

if [ "$make_web" = 1 ]; then
  bash scripts/web.sh --build
  name=marelle-web-$version
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  mkdir "$stage/$name"
  # What the page serves, listed in the service worker, and the hosts' notes.
  page=build-web/page
  for f in index.html index.js index.wasm index.data later.js later.data manifest.webmanifest sw.js icon-192.png icon-512.png; do
    cp "$page/$f" "$stage/$name/"
  done
  # The hosts' notes, with this build's version and sizes.
  rows=
  for f in index.html index.js index.wasm index.data later.js later.data manifest.webmanifest sw.js icon-192.png icon-512.png; do
    rows+="| \`$f\` | $(stat -c %s "$page/$f") | $(case $f in
      index.html) echo "the page" ;; index.js) echo "the code's loader" ;; index.wasm) echo "the game's code" ;;
      index.data) echo "what the first screen shows: its images, the sounds and fonts" ;;
      later.js) echo "the loader of the other images" ;; later.data) echo "the other images, fetched after the first frame" ;; manifest.webmanifest) echo "name, icons, version" ;;
      sw.js) echo "the offline copy" ;; *) echo "home-screen icon" ;; esac) |"$'\n'
  done
  ROWS=${rows%$'\n'} VERSION=$version python3 -c '
import os, sys
t = open("packaging/HOSTING.md").read()
sys.stdout.write(t.replace("@VERSION@", os.environ["VERSION"]).replace("@FILES@", os.environ["ROWS"]))
' > "$stage/$name/README.md"
  rm -f "dist/$name.zip"
  (cd "$stage" && python3 -m zipfile -c "$OLDPWD/dist/$name.zip" "$name")
  echo "The page: dist/$name.zip ($(stat -c %s "dist/$name.zip") bytes)"
fi
