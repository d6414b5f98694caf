#!/usr/bin/env bash
# Sets everything up, builds the demo program and runs it: as a real window when a display is
# there, else as a scripted tour on Qt's offscreen platform that writes PNG pictures of the window
# and its dialogs in each language and prints where they are.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset default
cmake --build build/default --target Project1 -j2

program="$root/build/default/demo/Project1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: opening the demo window (close it to end)"
  exec "$program"
fi

tour_dir="$root/build/default/demo/tour"
mkdir -p "$tour_dir"
echo "run: no display; touring the demo on the offscreen platform, pictures in $tour_dir"
QT_QPA_PLATFORM=offscreen "$program" --tour "$tour_dir"
