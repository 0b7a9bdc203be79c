#!/usr/bin/env bash
# scripts/play.sh and scripts/install-deps.sh on a copy of the scripts with
# stand-ins for dpkg-query, apt-get, cmake and the game: a start with
# everything in place asks dpkg once and configures nothing; a first start
# says that the build takes several minutes before it builds; a missing
# package is installed by name.
set -euo pipefail
: "${TMPDIR:?run through tests/support/isolate.sh}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
sandbox="$TMPDIR/play"
calls="$sandbox/calls"
mkdir -p "$sandbox/tree/scripts" "$sandbox/tree/extern/box2d" "$sandbox/bin"
cp "$repo/scripts/play.sh" "$repo/scripts/install-deps.sh" "$sandbox/tree/scripts/"
touch "$sandbox/tree/extern/box2d/CMakeLists.txt"
fail() { echo "FAIL: $*"; echo "--- calls"; cat "$calls" 2>/dev/null || true; exit 1; }

# dpkg-query: every package installed except those in $sandbox/absent.
cat >"$sandbox/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "dpkg-query $*" >>"$CALLS"
for arg in "$@"; do
  case "$arg" in -*) continue ;; esac
  grep -qxF "$arg" "$SANDBOX/absent" 2>/dev/null && continue
  [ "$arg" = libbox2d-dev ] && continue
  echo "$arg install ok installed"
done
STUB
cat >"$sandbox/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS"
STUB
cat >"$sandbox/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
# cmake: configuring writes build.ninja, building makes the game, which
# reports how it was started.
cat >"$sandbox/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
echo "cmake $*"
if [ "$1" = --preset ]; then mkdir -p build/release && touch build/release/build.ninja; fi
if [ "$1" = --build ]; then
  printf '#!/usr/bin/env bash\necho "game started: $*"\n' >build/release/Fenmoor
  chmod +x build/release/Fenmoor
fi
STUB
cat >"$sandbox/bin/xdpyinfo" <<'STUB'
#!/usr/bin/env bash
exit 0
STUB
chmod +x "$sandbox/bin/"*
export PATH="$sandbox/bin:$PATH" CALLS="$calls" SANDBOX="$sandbox" DISPLAY=:99

# First start: nothing built yet.
out="$(bash "$sandbox/tree/scripts/play.sh" -width 640)"
grep -q "first time; this takes several minutes" <<<"$out" || fail "no word on the first build's length: $out"
[ "$(grep -n "several minutes" <<<"$out" | cut -d: -f1)" -lt "$(grep -n "^cmake --build" <<<"$out" | cut -d: -f1)" ] \
  || fail "the first build's length is told only after building: $out"
grep -qx "game started: -width 640" <<<"$out" || fail "the game was not started with the options: $out"
[ "$(grep -c "^dpkg-query" "$calls")" -eq 1 ] || fail "dpkg was asked more than once"
! grep -q "^apt-get" "$calls" || fail "apt-get ran with everything installed"

# Later start: everything in place.
: >"$calls"
out="$(bash "$sandbox/tree/scripts/play.sh")"
! grep -q "several minutes" <<<"$out" || fail "a built game is said to need a long build: $out"
[ "$(grep -c "^dpkg-query" "$calls")" -eq 1 ] || fail "dpkg was asked more than once"
! grep -q "^cmake --preset" "$calls" || fail "a configured tree was configured again"
grep -q "^cmake --build" "$calls" || fail "the build was not brought up to date"
grep -qx "game started: " <<<"$out" || fail "the game did not start: $out"

# A missing package is installed by name.
: >"$calls"
echo xdotool >"$sandbox/absent"
bash "$sandbox/tree/scripts/install-deps.sh" >/dev/null
grep -qE "^apt-get .*install .* xdotool$" "$calls" || fail "xdotool was not installed"
[ "$(grep -c "^dpkg-query" "$calls")" -eq 1 ] || fail "dpkg was asked more than once"
echo "ok"
