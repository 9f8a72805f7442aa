#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, CI and the .deb need, when they are
# missing, then configures and builds the project into build/ (programs in build/bin/),
# with every warning an error. The PostgreSQL server is only for the tests (scripts/test.sh
# runs a throwaway cluster of its own) and libpq for the second storage backend. Safe to run
# again and again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build pkg-config libsqlite3-dev libncurses-dev nlohmann-json3-dev
          libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev tmux faketime dpkg-dev file
          postgresql-15 libpq-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DICS_WERROR=ON >/dev/null
cmake --build build --parallel "$(nproc)"
