#!/usr/bin/env bash
# Renders the README's screenshots into docs/ on a private Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target screenshots
tests/support/run-with-xvfb.sh build/tools/screenshots docs
# The window as it opens on a large screen, drawn larger.
for screen in 1920x1080; do
    TALVENOR_XVFB_SCREEN="${screen}x24" tests/support/run-with-xvfb.sh \
        build/tools/screenshots "$(mktemp -d)" "$PWD/docs/screen-$screen.png"
done
