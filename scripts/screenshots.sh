#!/usr/bin/env bash
# Retakes the README's pictures in docs/screenshots from the dev build, installed into a
# temporary root: the light scheme, a 2x display scale and GNOME's Adwaita-dark, each under
# openbox. Needs xvfb, xdotool, imagemagick, openbox and qt6-gtk-platformtheme.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
out=docs/screenshots
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
drive() { python3 tests/e2e/installed_program.py --build-dir "$build" --window-manager openbox \
                  --screenshots "$shots" "$@" >/dev/null; }
drive
drive --scale 2 --prefix 2x-
drive --dark --prefix dark- --screen 1366x768
drive --screen 1366x768 --prefix 1366-  # the laptop screen, both windows side by side
mkdir -p "$out"
for name in voltage current about help 2x-voltage dark-voltage dark-about dark-help \
            check-voltage check-current 2x-check-voltage 2x-check-current dark-check-voltage \
            1366-check-problems 1366-check-own 1366-check-bench dark-check-own dark-check-bench \
            1366-check-lm337 dark-check-lm337 2x-check-lm337; do
  cp "$shots/$name.png" "$out/"
done
ls -l "$out"
