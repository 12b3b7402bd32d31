#!/bin/sh
# What a run maps: the printing system, libsodium and the import only once they are needed.
# The dynamic loader's own record (LD_DEBUG=files) names every library a run loads, linked or
# loaded later. The window runs on the offscreen platform until it is ended after a few seconds.
# Usage: start_loads_test.sh PROGRAM SODIUM_SONAME
set -u
program=$1
sodium=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# The libraries a run loads, one file name a line.
loaded() {
  LD_DEBUG=files "$@" 2>&1 >/dev/null </dev/null |
    sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sed 's|.*/||' | sort -u
}

# name, the libraries it must not load (a pattern), the libraries the run loaded.
expect_none() {
  found=$(echo "$3" | grep -E "$2")
  [ -z "$found" ] || fail "$1 loads $(echo $found)"
}

# name, a library it must load, the libraries the run loaded.
expect_one() {
  echo "$3" | grep -qx "$2" || fail "$1 does not load $2"
}

printf '1\r\nM46000\r\nM46028\r\nM46057\r\n' >"$work/plain.tvk"
printf '2026-01-10\n2026-02-07\n' >"$work/dates.txt"
printf 'geslo\n' >"$work/password.txt"
late='^(libsodium\.so|libQt6PrintSupport\.so|libcups\.so|libquindra-print\.so|libquindra-import\.so)'

window=$(loaded env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
  XDG_STATE_HOME="$work/state" timeout 6 "$program" "$work/plain.tvk")
expect_one "the window" libQt6Widgets.so.6 "$window"
expect_none "the window" "$late" "$window"
expect_none "--report" "$late" "$(loaded "$program" --report "$work/plain.tvk")"
expect_none "--export pdf" "$late" \
  "$(loaded "$program" --export pdf "$work/plain.tvk" --output "$work/sheet.pdf")"
[ -s "$work/sheet.pdf" ] || fail "--export pdf wrote no sheet"

expect_one "--import" libquindra-import.so \
  "$(loaded "$program" --import "$work/dates.txt" --into "$work/imported.tvk" --today 2026-03-01)"
"$program" --encrypt "$work/plain.tvk" --output "$work/locked.tvkz" \
  --password-file "$work/password.txt" || fail "--encrypt exited with $?"
expect_one "--report of a locked calendar" "$sodium" \
  "$(loaded "$program" --report "$work/locked.tvkz" --password-file "$work/password.txt")"

[ "$failures" -eq 0 ] && echo "start loads OK"
exit "$failures"
