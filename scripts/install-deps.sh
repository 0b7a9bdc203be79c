#!/usr/bin/env bash
# Installs everything Fenmoor needs to build, play and test on Debian 12,
# then unpacks Debian's Box2D 2.4.1 source into extern/. Safe to run again:
# it does nothing that is already done.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  g++ cmake ninja-build make pkg-config dpkg-dev
  clang libclang-rt-14-dev
  libsfml-dev libopenal-dev libgl1-mesa-dev libepoxy-dev libx11-dev libxss-dev
  libfreetype-dev fonts-dejavu-core ttf-bitstream-vera
  libsqlcipher-dev zlib1g-dev libunibreak-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  xvfb xauth libgl1-mesa-dri x11-utils xdotool sox
)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_src=0
[ -f "$here/extern/box2d/CMakeLists.txt" ] || need_src=1

# Box2D's source comes from the machine's own Debian archive: that needs a
# deb-src entry. Add one beside the binary entries when none exists.
if [ "$need_src" -eq 1 ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | "${sudo[@]}" tee /etc/apt/sources.list.d/fenmoor-debian-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | "${sudo[@]}" tee /etc/apt/sources.list.d/fenmoor-debian-src.list >/dev/null
  else
    echo "install-deps: no Debian package sources found to derive a deb-src entry from" >&2
    exit 1
  fi
  updated=0
else
  updated=1
fi

if [ "${#missing[@]}" -gt 0 ] || [ "${updated}" -eq 0 ]; then
  echo "install-deps: updating package lists"
  "${sudo[@]}" apt-get update -qq
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if dpkg-query -W -f='${Status}' libbox2d-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "install-deps: libbox2d-dev is installed; its headers would shadow the bundled source tree. Remove it (apt-get remove libbox2d-dev)." >&2
  exit 1
fi

if [ "$need_src" -eq 1 ]; then
  echo "install-deps: fetching Box2D source from Debian"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # _apt must be able to write where apt-get source downloads.
  chmod 0777 "$work"
  (cd "$work" && apt-get source -qq box2d >/dev/null 2>"$work/apt-source.log") || {
    cat "$work/apt-source.log" >&2; exit 1; }
  src="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'box2d-*' | head -n 1)"
  [ -n "$src" ] && [ -f "$src/CMakeLists.txt" ] || { echo "install-deps: unpacked Box2D source not found" >&2; exit 1; }
  mkdir -p "$here/extern"
  rm -rf "$here/extern/box2d"
  mv "$src" "$here/extern/box2d"
fi
