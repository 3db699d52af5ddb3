#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# --fuzz adds what tools/fuzz needs (clang and its libFuzzer runtime).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-nanum
  libbox2d-dev nlohmann-json3-dev libfmt-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth openbox time             # the windowed game under a virtual display (CI, tools/perf-report)
  desktop-file-utils appstream       # validating the installed desktop entry and metadata
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
