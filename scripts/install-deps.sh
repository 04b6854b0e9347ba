#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tobrix need, when they are missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  clang
  qt6-base-dev qt6-svg-dev qt6-translations-l10n zlib1g-dev
  libsqlite3-dev qt6-charts-dev libqt6opengl6-dev
  libgif-dev libcairo2-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libx11-dev libxtst-dev openbox
  desktop-file-utils appstream lintian man-db dpkg-dev
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# While another apt or dpkg is at work (the desktop's updates), the install waits for its lock.
apt=(apt-get -o DPkg::Lock::Timeout=120)
updated=no

# apt-get update does not wait for the lock of the package lists (the timeout above covers only
# dpkg's), so it is tried again for as long while another apt holds them.
update_package_lists() {
  local log waited=0
  log=$(mktemp)
  until "${sudo[@]}" env LC_ALL=C "${apt[@]}" update -q 2>"$log"; do
    cat "$log" >&2
    if ! grep -q 'Could not get lock' "$log" || [ "$waited" -ge 120 ]; then
      rm -f "$log"
      return 1
    fi
    echo "Another apt is at work; waiting for it."
    sleep 5
    waited=$((waited + 5))
  done
  cat "$log" >&2
  rm -f "$log"
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  if [ "$updated" = no ]; then
    update_package_lists
    updated=yes
  fi
  # Through env, as sudo drops the caller's environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"
# libFuzzer's runtime is packaged per clang version (libclang-rt-14-dev beside Debian 12's
# clang 14), so its name comes from the clang just installed.
install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
