#!/usr/bin/env bash
# Runs the program's report mode the way a script would and checks output and exit statuses.
set -u
program=$1
expected_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

check() {  # name, expected status, expected stdout file (or -), command...
  local name=$1 status=$2 expected=$3
  shift 3
  checks=$((checks + 1))
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $name: exit $got, expected $status"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  if [ "$expected" != "-" ] && ! cmp -s "$work/out" "$expected"; then
    echo "FAIL $name: output differs"; diff "$expected" "$work/out"; failures=$((failures + 1)); return
  fi
  echo "ok   $name"
}

# First days 28, 29 and 28 days apart; today ten days after the last one.
printf '1\r\nM46000\r\nM46028\r\nM46057\r\nM46085\r\n' >"$work/cycle.tvk"
printf '1\r\nM46000\r\nM4600x\r\n' >"$work/broken.tvk"

check "reports" 0 "$expected_dir/report_expected.txt" \
  "$program" --report "$work/cycle.tvk" --today 2026-03-14
check "reports under another number locale" 0 "$expected_dir/report_expected.txt" \
  env LC_NUMERIC=de_DE.UTF-8 "$program" --report "$work/cycle.tvk" --today 2026-03-14
check "conversion error" 2 /dev/null "$program" --report "$work/broken.tvk"
grep -q '4600x' "$work/err" || { echo "FAIL conversion error names the text"; failures=$((failures + 1)); }
check "missing file" 1 /dev/null "$program" --report "$work/missing.tvk"
check "directory" 1 /dev/null "$program" --report "$work"
check "invalid --today" 1 /dev/null "$program" --report "$work/cycle.tvk" --today 2026-13-40
check "help" 0 - "$program" --help
grep -q -- '--report' "$work/out" || { echo "FAIL help lists --report"; failures=$((failures + 1)); }
check "version" 0 - "$program" --version

check "--output without --export" 1 /dev/null "$program" --output "$work/x.csv" "$work/cycle.tvk"
check "--today without a mode" 1 /dev/null "$program" --today 2026-03-14 "$work/cycle.tvk"
check "--output with --report" 1 /dev/null "$program" --report "$work/cycle.tvk" --output "$work/x"

# A report that cannot be written whole is a failure, not a success with nothing printed.
checks=$((checks + 1))
"$program" --report "$work/cycle.tvk" --today 2026-03-14 >/dev/full 2>"$work/err"
got=$?
if [ "$got" -ne 1 ] || ! grep -q 'standardni izhod' "$work/err"; then
  echo "FAIL full standard output: exit $got"; cat "$work/err"; failures=$((failures + 1))
else
  echo "ok   full standard output"
fi

echo "$(( checks - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
