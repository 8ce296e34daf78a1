#!/usr/bin/env bash
# Renders the README's screenshots into docs/ on a private Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target screenshots
tests/support/run-with-xvfb.sh build/tools/screenshots docs
# The window at a draw's result on the screens classrooms have: as it opens on a small
# projector and a laptop (drawn smaller to fit), and maximised on a large projector.
for screen in 1024x768 1366x768 1920x1080; do
    mode=$([ "$screen" = 1920x1080 ] && echo maximised || echo opened)
    TALVENOR_XVFB_SCREEN="${screen}x24" tests/support/run-with-xvfb.sh \
        build/tools/screenshots "$(mktemp -d)" "$PWD/docs/screen-$screen.png" "$mode"
done
