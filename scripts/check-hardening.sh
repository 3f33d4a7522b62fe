#!/usr/bin/env bash
# Checks that an executable was linked hardened: PIE, full RELRO with immediate binding, and the
# stack protector in use.
set -euo pipefail
exe=${1:?usage: check-hardening.sh EXECUTABLE}
fail=0
check() { if eval "$2" >/dev/null; then echo "  ok: $1"; else echo "  MISSING: $1"; fail=1; fi; }
echo "Hardening of $exe:"
check "position-independent executable" "readelf -h '$exe' | grep 'DYN (Position-Independent Executable'"
check "RELRO segment" "readelf -lW '$exe' | grep GNU_RELRO"
check "immediate binding (-z now)" "readelf -dW '$exe' | grep -E 'BIND_NOW|FLAGS_1.*NOW'"
check "stack protector" "readelf -sW --dyn-syms '$exe' | grep __stack_chk_fail"
check "non-executable stack" "! readelf -lW '$exe' | grep GNU_STACK | grep RWE"
exit $fail
