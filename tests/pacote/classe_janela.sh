#!/usr/bin/env bash
# Under an X server (run by xvfb-run), starts a program with only the given variables besides the
# display's, waits for its window of the given title and prints that window's WM_CLASS line.
#   classe_janela.sh <titulo> [VARIAVEL=valor...] <programa>
set -euo pipefail
titulo=$1
shift
env -i DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if classe=$(xprop -name "$titulo" WM_CLASS 2>/dev/null); then
    echo "$classe"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || exit 1
  sleep 0.1
done
exit 1
