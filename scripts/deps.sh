# Installs, from Debian's packages, whatever the build, the game and the tests
# need and the machine lacks. Sourced by play.sh and test.sh.
MARELLE_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libopenal-dev libstb-dev libpng-dev libsimpleini-dev nlohmann-json3-dev
  fonts-cabinsketch fonts-lxgw-wenkai
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-numpy python3-pil sox libsox-fmt-base
  xvfb xdotool python3-xlib clang libclang-rt-dev
)

marelle_install_deps() {
  local missing=()
  for p in "${MARELLE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq </dev/null
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

marelle_jobs() { nproc 2>/dev/null || echo 2; }
