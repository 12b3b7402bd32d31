#!/bin/sh
# Installs into a scratch root and checks what a desktop session would find there:
# the program, its desktop entry, icon, file type and AppStream metadata, all under one id,
# and the licence.
# Usage: check_install.sh CMAKE_COMMAND BUILD_DIR LIBDIR (the library directory under the prefix)
set -eu

cmake_command=$1
build_dir=$2
libdir=$3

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
./usr/share/applications/$app_id.desktop
./usr/share/doc/quindra/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/mime/packages/$app_id.xml"
installed=$(cd "$root" && find . -type f | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:
$installed"
[ -x "$program" ] || fail "$program is not executable"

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

desktop_value() {
  sed -n "s/^$1=//p" "$desktop"
}
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[ -n "$mime_type" ] || fail "no mime-type in $mime"
[ "$(desktop_value Exec)" = "quindra %f" ] || fail "Exec=$(desktop_value Exec)"
[ "$(desktop_value Icon)" = "$app_id" ] || fail "Icon=$(desktop_value Icon)"
[ "$(desktop_value MimeType)" = "$mime_type;" ] || fail "MimeType=$(desktop_value MimeType)"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "$metainfo does not provide $mime_type"

# The tool exits 0 even on a parse error; only the glob in the database it builds shows
# that the XML parsed and maps *.tvk to our type.
if command -v update-mime-database >/dev/null 2>&1; then
  XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime"
  grep -qx "[0-9]*:$mime_type:\*\.tvk" "$root/usr/share/mime/globs2" || fail "*.tvk not registered"
else
  grep -q '<glob pattern="\*\.tvk"/>' "$mime" || fail "no *.tvk glob in $mime"
fi

calendar=$scratch/calendar.tvk
printf '1\r\nM46000\r\nM46028\r\n' >"$calendar"
"$program" --report "$calendar" --today 2026-01-10 >"$scratch/report.txt" ||
  fail "report mode exited with $?"
[ "$(head -n 1 "$scratch/report.txt")" = "== Pričakovana menstruacija ==" ] ||
  fail "report begins with: $(head -n 1 "$scratch/report.txt")"

# The installed program finds its import library on first use.
printf '2026-01-10\n2026-02-07\n' >"$scratch/dates.txt"
"$program" --import "$scratch/dates.txt" --into "$scratch/imported.tvk" --today 2026-03-01 \
  >/dev/null || fail "import mode exited with $?"
[ "$(cat "$scratch/imported.tvk")" = "$(printf '1\r\nM46032\r\nM46060\r')" ] ||
  fail "imported calendar: $(cat "$scratch/imported.tvk")"

echo "install layout OK"
