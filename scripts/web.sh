#!/usr/bin/env bash
# Builds the game for the browser and serves it.
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8012/
#   scripts/web.sh --lan           build, then serve on every address (a phone on the same network)
#   scripts/web.sh --build         build only: the page in build-web/page/
#   scripts/web.sh --test          build, then run the browser test in headless Chromium
#   scripts/web.sh --test --bundle dist/marelle-web-V.zip   the same on the zip scripts/package.sh made
# The page takes the game's flags from its address: index.html?args=--autoplay+--lvl+5
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

mode=serve host=127.0.0.1 port=${MARELLE_WEB_PORT:-8012}
# MARELLE_WEB_BUILD: another build folder (default build-web/).
build_dir=${MARELLE_WEB_BUILD:-build-web}
bundle=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --lan) host=0.0.0.0 ;;
    --bundle) [ $# -ge 2 ] || { echo "--bundle needs a zip" >&2; exit 2; }; bundle=$(realpath "$2"); shift ;;
    *) echo "usage: scripts/web.sh [--build|--test [--bundle ZIP]|--lan]" >&2; exit 2 ;;
  esac
  shift
done

web_packages=(emscripten sox libsox-fmt-base optipng pngquant dpkg-dev)
if [ "$mode" = test ]; then
  web_packages+=(chromium)
  # npm comes with nodejs on machines that take it from elsewhere than Debian.
  command -v npm >/dev/null || web_packages+=(npm)
fi
marelle_install_deps "${web_packages[@]}"
jobs=$(marelle_jobs)
export NODE_PATH=/usr/share/nodejs
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# The page's assets are the native build's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target assets

# SDL2 for Emscripten, built from Debian's own source package once per SDL2 and
# Emscripten version and kept outside the tree, so that every clone and CI run
# on this machine shares it. Its configure step alone takes minutes.
sdl_version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/marelle
sdl_prefix=$cache_root/sdl2-${sdl_version}-emcc-${emcc_version}
if [ ! -f "$sdl_prefix/built.stamp" ]; then
  echo "Building SDL2 $sdl_version for Emscripten $emcc_version into $sdl_prefix (once)"
  if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
    # Debian's source packages: the same archive as the binary ones, as deb-src.
    src_list=/etc/apt/sources.list.d/marelle-deb-src.sources
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
      sed 's/^Types:.*/Types: deb-src/' | "${as_root[@]}" tee "$src_list" >/dev/null
    [ -s "$src_list" ] || printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n' \
      "$(. /etc/os-release && echo "$VERSION_CODENAME")" | "${as_root[@]}" tee "$src_list" >/dev/null
    "${as_root[@]}" apt-get update -qq </dev/null
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -qq "libsdl2=$sdl_version" </dev/null >/dev/null 2>&1 ||
     apt-get source -qq libsdl2 </dev/null)
  src=$(find "$work" -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)
  [ -n "$src" ] || { echo "no SDL2 source in $work" >&2; exit 1; }
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$sdl_prefix.partial" >"$work/configure.log" 2>&1 ||
    { tail -n 30 "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j "$jobs" >/dev/null
  rm -rf "$sdl_prefix.partial"
  cmake --install "$work/build" >/dev/null
  touch "$sdl_prefix.partial/built.stamp"
  rm -rf "$sdl_prefix"
  mv "$sdl_prefix.partial" "$sdl_prefix"
fi

emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMARELLE_SDL2_PREFIX="$sdl_prefix" \
  -DMARELLE_NATIVE_ASSETS="$PWD/build/assets" >/dev/null
cmake --build "$build_dir" -j "$jobs"
page=$(cd "$build_dir" && pwd)/page
echo "The page: $page"

case "$mode" in
  build) ;;
  test) exec bash tests/web/run.sh "${bundle:-$page}" ;;
  serve)
    echo "Serving on http://$host:$port/ (Ctrl-C stops; add ?args=... for the game's flags)"
    [ "$host" = 0.0.0.0 ] && echo "On a phone: http://<this machine's address>:$port/"
    # Compressed as a host should serve it (see "Hosting" in docs/WEB.md).
    exec python3 scripts/serve_page.py "$page" --bind "$host" --port "$port" ;;
esac
