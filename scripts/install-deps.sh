#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only what is missing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache
  libgtest-dev libgmock-dev googletest
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-regex-dev
  libboost-graph-dev libboost-program-options-dev
  libjsoncpp-dev
  libbenchmark-dev libdime-dev libdxflib-dev
  libzstd-dev
  python3-ezdxf
  clang libclang-rt-14-dev
  locales
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The tests of number formatting under a decimal-comma locale need one.
comma_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  comma_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
comma_locale
