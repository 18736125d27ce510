#!/usr/bin/env bash
# Installs what building, running and testing Ondaro need on Debian 12: the system
# packages (when any is missing) and the page's npm packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git ca-certificates
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbrotli-dev brotli
  libflatbuffers-dev flatbuffers-compiler
  emscripten
  clang-14 llvm-14 libfuzzer-14-dev
  libwebkit2gtk-4.1-dev webkit2gtk-driver libsecret-1-dev libsqlite3-dev
  chromium fonts-dejavu-core
  # emoji in the application's own texts ("📷 photo") and in what people type
  fonts-noto-color-emoji
  xvfb xauth x11-utils imagemagick dbus dbus-x11 gnome-keyring libglib2.0-bin
  # the real-window tests answer the desktop's file dialogs from the keyboard
  xdotool
  # the printed bills are read back as text and pictures
  poppler-utils
  # sync: the server's database, the WebSocket stack both ends speak, and the TLS that
  # wss:// needs (openssl makes the tests' own certificate)
  postgresql libpq-dev libsoup-3.0-dev glib-networking openssl
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
# Node.js may come from elsewhere with npm inside it; Debian's own packages only when it is absent.
command -v npm >/dev/null || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ ! -d node_modules ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
