#!/bin/sh
# Unpacks the Debian package and checks the hardening of the program and the import module it
# ships, as they were stripped for it.
# Usage: check_package.sh PACKAGE.deb
set -eu

package=$1
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

dpkg-deb -x "$package" "$scratch"
module=$(find "$scratch/usr/lib" -name libquindra-import.so)
sh "$here/check_hardening.sh" "$scratch/usr/bin/quindra" "$module"
