#!/usr/bin/env bash
# Debian's own package checker on the package build-deb.sh made: any error (E:) or warning
# (W:) fails; informational and pedantic notes are shown but pass. Exits 77 (skipped) where
# lintian is not installed.
# Usage: lintian-deb.sh <package folder>
set -euo pipefail
# In CI (CI set) the install script has provided lintian: missing, it fails the test.
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit "$([ -n "${CI:-}" ] && echo 1 || echo 77)"; }
debs=("$1"/talvenor_*.deb)
[ -f "${debs[0]}" ] || { echo "no package in $1"; exit 1; }
# --fail-on none: the exit status says whether lintian ran, the tags are judged below.
report=$(lintian --fail-on none --display-info --pedantic --tag-display-limit 0 "${debs[0]}")
printf '%s\n' "$report"
if grep -qE '^[EW]: ' <<<"$report"; then
    echo "lintian reports errors or warnings"
    exit 1
fi
