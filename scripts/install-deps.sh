#!/usr/bin/env bash
# Installs the Debian packages Talvenor needs to build, run and test.
# Idempotent: when every package is already installed it installs nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-qpa-plugins qt6-declarative-dev qt6-multimedia-dev qt6-webengine-dev
  libcurl4-openssl-dev libzip-dev libfreexl-dev libxcb1-dev libxcb-keysyms1-dev libespeak-ng-dev
  gstreamer1.0-plugins-good fonts-wqy-microhei fonts-hanazono
  qt6-translations-l10n shared-mime-info
  dpkg-dev appstream lintian
  qt6-gtk-platformtheme xvfb xdotool x11-utils x11-xserver-utils x11-apps openbox trayer python3-pyftpdlib desktop-file-utils pulseaudio pulseaudio-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if ((EUID != 0)); then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
