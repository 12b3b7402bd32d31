#!/bin/sh
# Installs into a scratch root and checks what a desktop session would find there:
# the program, its desktop entry, icon, file types (the calendar and the locked calendar) and
# AppStream metadata, all under one id, the licence and the manual pages.
# A build with the distribution's hardening flags is checked for them as well.
# Usage: check_install.sh CMAKE_COMMAND BUILD_DIR LIBDIR [HARDENED]
# (LIBDIR: the library directory under the prefix; HARDENED: ON for a hardened build)
set -eu

cmake_command=$1
build_dir=$2
libdir=$3
hardened=${4:-OFF}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$root "$cmake_command" --install "$build_dir" --prefix /usr >/dev/null

app_id=si.quindra.Quindra
program=$root/usr/bin/quindra
desktop=$root/usr/share/applications/$app_id.desktop
mime=$root/usr/share/mime/packages/$app_id.xml
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

# Anything beyond these files (static libraries, test programs) would end up in the package.
expected="./usr/bin/quindra
./usr/$libdir/quindra/libquindra-import.so
./usr/$libdir/quindra/libquindra-print.so
./usr/share/applications/$app_id.desktop
./usr/share/doc/quindra/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/quindra.1.gz
./usr/share/man/sl/man1/quindra.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/mime/packages/$app_id.xml"
installed=$(cd "$root" && find . -type f | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:
$installed"
[ -x "$program" ] || fail "$program is not executable"
if [ "$hardened" = ON ]; then
  sh "$(dirname "$0")/check_hardening.sh" "$program" "$root/usr/$libdir/quindra/libquindra-import.so"
fi

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate --no-hints "$desktop" || fail "desktop-file-validate rejects $desktop"
else
  echo "desktop-file-validate not found; skipping that check" >&2
fi

if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
else
  echo "appstreamcli not found; skipping that check" >&2
fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $app_id.desktop"
grep -q "GPL-3.0-or-later" "$metainfo" || fail "no project licence in $metainfo"
grep -Eq '<release version="[0-9]+\.[0-9]+\.[0-9]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"/>' "$metainfo" ||
  fail "no release with a version and a date in $metainfo"
grep -q "GNU General Public License" "$root/usr/share/doc/quindra/copyright" ||
  fail "copyright does not name the licence"

# The manual pages, English and Slovenian: compressed without a name or a time stamp (gzip -n,
# so the package builds reproducibly), the version filled in, every option of --help described,
# and no warning from groff.
options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u)
[ -n "$options" ] || fail "no options in --help"
for page in "$root/usr/share/man/man1/quindra.1.gz" "$root/usr/share/man/sl/man1/quindra.1.gz"; do
  gzip -t "$page" || fail "$page is no gzip file"
  # ID1 ID2, deflate, no flags (so no file name), a modification time of zero.
  [ "$(od -An -tx1 -N8 "$page" | tr -d ' \n')" = 1f8b080000000000 ] ||
    fail "$page keeps a file name or a time stamp"
  text=$(gzip -dc "$page" | sed 's/\\-/-/g')
  printf "%s\n" "$text" | grep -Eq '^\.TH QUINDRA 1 [0-9]{4}-[0-9]{2}-[0-9]{2} "Quindra [0-9]+\.[0-9]+\.[0-9]+"' ||
    fail "$page has no title line with the date and the version"
  for option in $options; do
    printf "%s\n" "$text" | grep -q -- "$option" || fail "$page does not describe $option"
  done
  if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
  fi
done

desktop_value() {
  sed -n "s/^$1=//p" "$desktop"
}
mime_type=application/x-quindra-calendar
locked_type=application/x-quindra-locked-calendar
[ "$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime" | tr '\n' ' ')" = "$mime_type $locked_type " ] ||
  fail "mime-types in $mime"
[ "$(desktop_value Exec)" = "quindra %f" ] || fail "Exec=$(desktop_value Exec)"
[ "$(desktop_value Icon)" = "$app_id" ] || fail "Icon=$(desktop_value Icon)"
[ "$(desktop_value MimeType)" = "$mime_type;$locked_type;" ] || fail "MimeType=$(desktop_value MimeType)"
for type in $mime_type $locked_type; do
  grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "$metainfo does not provide $type"
done

# The tool exits 0 even on a parse error; only the globs and the magic in the database it
# builds show that the XML parsed and maps *.tvk and *.tvkz, and a locked calendar's first
# bytes, to our types.
if command -v update-mime-database >/dev/null 2>&1; then
  XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime"
  grep -qx "[0-9]*:$mime_type:\*\.tvk" "$root/usr/share/mime/globs2" || fail "*.tvk not registered"
  grep -qx "[0-9]*:$locked_type:\*\.tvkz" "$root/usr/share/mime/globs2" ||
    fail "*.tvkz not registered"
  # The type's section and its one rule: at offset 0, 8 bytes, "TVKZ" CR LF Ctrl-Z LF.
  hex() { od -An -tx1 | tr -d ' \n'; }
  magic=$(hex <"$root/usr/share/mime/magic")
  rule=$(printf '%s]' "$locked_type" | hex)0a3e303d000854564b5a0d0a1a0a0a
  case $magic in
    *"$rule"*) ;;
    *) fail "no magic for $locked_type" ;;
  esac
else
  grep -q '<glob pattern="\*\.tvk"/>' "$mime" || fail "no *.tvk glob in $mime"
  grep -q '<glob pattern="\*\.tvkz"/>' "$mime" || fail "no *.tvkz glob in $mime"
fi

calendar=$scratch/calendar.tvk
printf '1\r\nM46000\r\nM46028\r\n' >"$calendar"
"$program" --report "$calendar" --today 2026-01-10 >"$scratch/report.txt" ||
  fail "report mode exited with $?"
[ "$(head -n 1 "$scratch/report.txt")" = "== Pričakovana menstruacija ==" ] ||
  fail "report begins with: $(head -n 1 "$scratch/report.txt")"

# The installed program locks a calendar and reads it locked (libsodium found at run time).
printf 'geslo\n' >"$scratch/password.txt"
"$program" --encrypt "$calendar" --output "$scratch/locked.tvkz" \
  --password-file "$scratch/password.txt" || fail "--encrypt exited with $?"
"$program" --report "$scratch/locked.tvkz" --today 2026-01-10 \
  --password-file "$scratch/password.txt" >"$scratch/locked-report.txt" </dev/null ||
  fail "report mode on a locked calendar exited with $?"
cmp -s "$scratch/report.txt" "$scratch/locked-report.txt" ||
  fail "the locked calendar's report differs"

# The installed program finds its import library on first use.
printf '2026-01-10\n2026-02-07\n' >"$scratch/dates.txt"
"$program" --import "$scratch/dates.txt" --into "$scratch/imported.tvk" --today 2026-03-01 \
  >/dev/null || fail "import mode exited with $?"
[ "$(cat "$scratch/imported.tvk")" = "$(printf '1\r\nM46032\r\nM46060\r')" ] ||
  fail "imported calendar: $(cat "$scratch/imported.tvk")"

echo "install layout OK"
