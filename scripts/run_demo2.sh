#!/usr/bin/env bash
# Builds and runs the second demo program (three windows kept in one language by a dispatcher,
# test mode and the layout report): as real windows when a display is there, else as a scripted
# tour on Qt's offscreen platform that writes PNG pictures of every window in every language and
# in test mode, truncated controls outlined in red, and prints the layout report of each step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset default
cmake --build build/default --target Project2 -j2

program="$root/build/default/demo/Project2"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: opening the second demo's windows (close the main window to end)"
  exec "$program"
fi

tour_dir="$root/build/default/demo/tour2"
mkdir -p "$tour_dir"
echo "run: no display; touring the second demo on the offscreen platform, pictures in $tour_dir"
QT_QPA_PLATFORM=offscreen "$program" --tour "$tour_dir"
