#!/usr/bin/env bash
# Installs what is missing, builds Fenmoor and starts the demo. Without a
# reachable X display it runs on a virtual one (Xvfb) and says so.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target Fenmoor

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/release/Fenmoor "$@"
fi
echo "play: no X display is reachable; running Fenmoor on a virtual display (Xvfb), where nothing is visible. Stop it with Ctrl+C."
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/release/Fenmoor "$@"
