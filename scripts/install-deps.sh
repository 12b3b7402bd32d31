#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# With --run: only what building and running the program needs (`make run`).
# With --arm64: the cross compiler, emulator and GoogleTest sources of `make test-arm64` only.
set -euo pipefail

# Building the program and running its window, Qt's dialogs in Slovenian included.
run_packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools
  libboost-dev libsodium-dev zlib1g-dev libzip-dev
)

case "${1:-}" in
  --run)
    packages=("${run_packages[@]}")
    ;;
  --arm64)
    packages=(g++-aarch64-linux-gnu qemu-user googletest)
    ;;
  *)
    # The tests, the sanitizer, fuzz and benchmark builds, the package and its checks.
    packages=(
      "${run_packages[@]}"
      libgtest-dev libgmock-dev libbenchmark-dev
      fontconfig fonts-dejavu-core
      clang libclang-rt-dev
      desktop-file-utils appstream dpkg-dev
      binutils  # readelf: the package's hardening check
      python3 python3-icalendar python3-nacl poppler-utils
      util-linux  # setpriv: run as root, the permission tests run as nobody
      locales  # the sources from which the tests build the locales they need
      zip  # a ZIP protected by a password, for the import mode's test
      dbus-daemon  # a private bus on which the desktop lock watch is tested
      xvfb libx11-dev  # `make bench` starts both windows on an X server of its own
    )
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
