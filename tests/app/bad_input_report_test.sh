#!/usr/bin/env bash
# Gives the report mode malformed and unusual calendar files. Each run must end within seconds
# with status 0, 1 or 2, say why in one short message when it is not 0, and leave the file
# exactly as it was: the report mode never writes.
set -u
program=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0
cases=0
run=("$program")  # the command that runs the program, as another user when one is needed

fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

# Type, size, modification time to the nanosecond and inode, and the bytes when they can be
# read: a rewrite or a replacement shows. Files of the system are left alone.
snapshot() {
  case $1 in "$work"/*) ;; *) return ;; esac
  stat -c '%F %s %y %i' "$1" 2>/dev/null
  if [ -f "$1" ] && [ -r "$1" ]; then cksum <"$1"; fi
}

check() {  # name, expected status, file name
  local name=$1 status=$2 file=$3
  cases=$((cases + 1))
  local before
  before=$(snapshot "$file")
  timeout 30 "${run[@]}" --report "$file" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$status" ]; then
    fail "$name" "exit $got, expected $status"
    head -c 300 "$work/err"
    return
  fi
  [ "$(snapshot "$file")" = "$before" ] || fail "$name" "the file changed"
  if [ "$status" -eq 0 ]; then
    head -n 1 "$work/out" | grep -qx '== Pričakovana menstruacija ==' || fail "$name" "no report"
    [ -s "$work/err" ] && fail "$name" "unexpected message: $(head -c 300 "$work/err")"
  else
    [ -s "$work/out" ] && fail "$name" "a report after a failure"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name" "not one line of message"
    [ "$(wc -c <"$work/err")" -lt 1024 ] || fail "$name" "message of $(wc -c <"$work/err") bytes"
    grep -qF -- "$file" "$work/err" || fail "$name" "the message does not name the file"
  fi
}

repeat() {  # count, text: the text that many times, without a line end
  head -c "$(($1 * ${#2}))" < <(yes -- "$2" | tr -d '\n')
}

# Every byte value, twice over.
all_bytes=$(printf '\\%03o' $(seq 0 255))
printf "$all_bytes$all_bytes" >"$work/junk.tvk"
{ printf 'M'; repeat 10000000 7; printf '\r\n'; } >"$work/long_number.tvk"
{ printf 'M'; repeat 10000000 0; printf '45000\r\n'; } >"$work/long_zeros.tvk"
{ printf '1\r\no'; repeat 10000000 x; } >"$work/long_junk.tvk"
seq 1 100000 | awk '{ printf "%s%d\r\n", ($1 % 4 ? "o" : "M"), 30000 + $1 % 30000 }' \
  >"$work/many_lines.tvk"
{ cat "$work/many_lines.tvk"; printf 'M4500O\r\n'; } >"$work/many_lines_broken_last.tvk"
printf '1\r\nM45\000\r\n' >"$work/nul_in_day.tvk"
printf '1\r\n\00045000\r\n' >"$work/nul_kind.tvk"
printf '\000\000\000\000' >"$work/only_nuls.tvk"
mkdir "$work/folder.tvk"
mkfifo "$work/pipe.tvk"
printf '1\r\n' >"$work/plain"
printf '1\r\nM45000\r\n' >"$work/unreadable.tvk"
chmod 000 "$work/unreadable.tvk"

check "binary junk" 2 "$work/junk.tvk"
check "10 MB number" 2 "$work/long_number.tvk"
check "10 MB of leading zeros" 0 "$work/long_zeros.tvk"
check "10 MB line without an end" 2 "$work/long_junk.tvk"
check "100 000 lines" 0 "$work/many_lines.tvk"
check "100 000 lines, the last broken" 2 "$work/many_lines_broken_last.tvk"
check "NUL in a day" 2 "$work/nul_in_day.tvk"
check "NUL as a mark" 0 "$work/nul_kind.tvk"
check "only NULs" 2 "$work/only_nuls.tvk"
check "directory" 1 "$work/folder.tvk"
check "named pipe" 1 "$work/pipe.tvk"
check "below a plain file" 1 "$work/plain/k.tvk"
check "unreadable by the system" 1 /proc/self/mem
# Permissions do not stop root, so as root (as in CI) this case runs as the user nobody, through
# setpriv, from a copy of the program in the work folder that nobody may enter: the build tree
# may lie where nobody cannot reach it.
if [ "$(id -u)" -ne 0 ]; then
  check "no read permission" 1 "$work/unreadable.tvk"
elif command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod 711 "$work"
  install -m 755 "$program" "$work/quindra"
  run=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups -- "$work/quindra")
  check "no read permission" 1 "$work/unreadable.tvk"
  run=("$program")
else
  echo "skip no read permission: permissions do not stop root, and setpriv is missing"
fi

# A file far larger than any calendar is refused before it is read; sparse, it costs no disk.
truncate -s 65M "$work/video.mkv"
check "65 MB file" 1 "$work/video.mkv"

# Control characters from the name or the content never reach the terminal raw.
check_escaped() {  # name, expected status, file name
  local name=$1 status=$2 file=$3
  cases=$((cases + 1))
  timeout 30 "$program" --report "$file" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$status" ] || { fail "$name" "exit $got, expected $status"; return; }
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name" "not one line of message"
  LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$work/err") && fail "$name" "a raw control character"
  grep -qF '\x1B' "$work/err" || fail "$name" "ESC not shown as \\x1B"
}
escape_name="$work/$(printf 'clear\033[2J\033]0;title\007.tvk')"
check_escaped "ESC in a missing file's name" 1 "$escape_name"
printf '1\r\nMx\r\n' >"$escape_name"
check_escaped "ESC in a broken file's name" 2 "$escape_name"
printf '1\r\nM\033[2J\r\n' >"$work/escape_text.tvk"
check_escaped "ESC in a day text" 2 "$work/escape_text.tvk"

echo "$((cases - failures)) of $cases passed"
[ "$failures" -eq 0 ]
