#!/bin/sh
# Installs what the look-up benchmark's comparison peers need: GNU gettext's msgfmt (the run-time
# part is in the C library) and Qt 6's lrelease. Safe to run again: installed packages are skipped.
set -eu

missing=""
command -v msgfmt >/dev/null 2>&1 || missing="$missing gettext"
if [ ! -x /usr/lib/qt6/bin/lrelease ] && ! command -v lrelease >/dev/null 2>&1; then
  missing="$missing qt6-l10n-tools"
fi
dpkg -s qt6-base-dev >/dev/null 2>&1 || missing="$missing qt6-base-dev"

if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

msgfmt --version | head -n 1
if [ -x /usr/lib/qt6/bin/lrelease ]; then /usr/lib/qt6/bin/lrelease -version; else lrelease -version; fi
