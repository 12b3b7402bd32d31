#!/bin/sh
# Checks that the program and the import module were built with the distribution's hardening:
# relocations read-only after start (GNU_RELRO) and bound at once (BIND_NOW), the stack
# protector, and for the program fortified C library calls and a position-independent build.
# Usage: check_hardening.sh PROGRAM MODULE
set -eu

program=$1
module=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The dynamic section's flags, e.g. "BIND_NOW" and "NOW PIE".
dynamic_flags() {
  LC_ALL=C readelf -dW "$1" | sed -n 's/.*(FLAGS\(_1\)\{0,1\}) *\(Flags: *\)\{0,1\}//p' | tr '\n' ' '
}

imported() {
  LC_ALL=C readelf --dyn-syms -W "$1" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }'
}

for binary in "$program" "$module"; do
  [ -f "$binary" ] || fail "$binary is missing"
  LC_ALL=C readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "$binary has no GNU_RELRO segment"
  case " $(dynamic_flags "$binary") " in
    *" BIND_NOW "* | *" NOW "*) ;;
    *) fail "$binary binds lazily (flags: $(dynamic_flags "$binary"))" ;;
  esac
  imported "$binary" | grep -qx '__stack_chk_fail' || fail "$binary calls no __stack_chk_fail"
done

# Fortified calls leave their mark only where the compiler knows a buffer's size at a C library
# call; the program has such calls (formatted output into fixed buffers), the module has none.
imported "$program" | grep -v '^__stack_chk_fail$' | grep -Eqx '__[a-z0-9_]+_chk' ||
  fail "$program calls no fortified (_chk) function"

LC_ALL=C readelf -hW "$program" | grep -Eq 'Type: +DYN' || fail "$program is not position-independent"
case " $(dynamic_flags "$program") " in
  *" PIE "*) ;;
  *) fail "$program lacks the PIE flag (flags: $(dynamic_flags "$program"))" ;;
esac

echo "hardening OK: $program $module"
