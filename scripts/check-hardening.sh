#!/usr/bin/env bash
# Checks that an executable was linked hardened: PIE, full RELRO with immediate binding, and the
# stack protector in use.
set -euo pipefail
exe=${1:?usage: check-hardening.sh EXECUTABLE}
fail=0
check() { if eval "$2"; then echo "  ok: $1"; else echo "  MISSING: $1"; fail=1; fi; }
echo "Hardening of $exe:"
check "position-independent executable" "readelf -h '$exe' | grep -q 'DYN (Position-Independent Executable'"
check "RELRO segment" "readelf -lW '$exe' | grep -q GNU_RELRO"
check "immediate binding (-z now)" "readelf -dW '$exe' | grep -Eq 'BIND_NOW|FLAGS_1.*NOW'"
check "stack protector" "readelf -sW --dyn-syms '$exe' | grep -q __stack_chk_fail"
check "non-executable stack" "! readelf -lW '$exe' | grep GNU_STACK | grep -q RWE"
exit $fail
