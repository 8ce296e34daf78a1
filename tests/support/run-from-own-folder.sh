#!/usr/bin/env bash
# Runs a test program from a copy in a temporary folder of its own, for a test of what the
# program writes beside itself; the folder is removed with the run, passed or failed.
set -u
program=$1
shift
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/bin" && cp "$program" "$folder/bin/" || exit 1
"$folder/bin/$(basename "$program")" "$@"
