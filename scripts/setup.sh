# Shared set-up for scripts/play and scripts/test: make sure the Debian packages are there,
# then configure a preset. Sourced, not run.
set -euo pipefail

SOLITAIRE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SOLITAIRE_PACKAGES=(
  cmake ninja-build g++ clang clang-format clang-tidy ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-dejavu-core fonts-droid-fallback fonts-nanum fonts-noto-cjk
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libsystemd-dev dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

solitaire_missing_packages() {
  local missing=()
  for p in "${SOLITAIRE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

solitaire_install_packages() {
  local missing
  missing="$(solitaire_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y --no-install-recommends $missing"
    exit 1
  fi
}

# solitaire_configure PRESET
solitaire_configure() {
  local preset="$1"
  cd "$SOLITAIRE_ROOT"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  cmake --preset "$preset" >/dev/null
}

solitaire_jobs() {
  nproc 2>/dev/null || echo 2
}
