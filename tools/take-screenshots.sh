#!/usr/bin/env bash
# Renders the README's screenshots into docs/ on a private Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target screenshots
tests/support/run-with-xvfb.sh build/tools/screenshots docs
