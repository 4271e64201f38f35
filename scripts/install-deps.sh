#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the
# project needs. Idempotent: when everything is already there it only
# checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  clang
  libgtest-dev
  libsdl2-dev
  libzzip-dev zlib1g-dev
  libpng-dev libjpeg-dev libmng-dev
  libvorbis-dev libogg-dev
  libboost-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  xvfb xauth libgl1-mesa-dri libgl-dev libx11-dev
  imagemagick zip unzip vorbis-tools sox
  python3 fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
