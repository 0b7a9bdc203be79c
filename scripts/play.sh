#!/usr/bin/env bash
# Installs what is missing, builds Fenmoor and starts the demo, which opens
# on its start-up level (the game's name while the menu is made ready) and
# goes on to the menu: Play, Levels, Options, About and Exit. Without a
# reachable X display it runs on a virtual one (Xvfb) and says so. Once
# everything is in place a start costs well under two seconds before the
# game's own.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
if [ ! -x build/release/Fenmoor ]; then
  echo "play: building Fenmoor for the first time; this takes several minutes (the build's progress follows)."
fi
# A configured tree reconfigures itself when the build files change.
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release -j "$(nproc)" --target Fenmoor

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/release/Fenmoor "$@"
fi
echo "play: no X display is reachable; running Fenmoor on a virtual display (Xvfb), where nothing is visible. Stop it with Ctrl+C."
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/release/Fenmoor "$@"
