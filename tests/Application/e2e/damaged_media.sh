#!/usr/bin/env bash
# The demo started with one of its files damaged. A damaged sound, music or
# icon, or a level record the game cannot use, costs that file or record
# alone: one warning names it and the game plays on. A
# project whose start level cannot be found or read, or a standard material
# script that does not build, ends the game in order: the message on stderr,
# status 1, no crash report, never a signal or a stall.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# The demo's first level as the start level (the demo starts on its start-up
# level, which holds nothing to damage); the project writer writes the
# demo's project, so each rewrite says so again.
use_start_level 500

# A program folder of our own, so that its data can be damaged; each case
# starts from the pristine copy.
program="$TMPDIR/program"
pristine="$TMPDIR/pristine-media"
media="$program/Media"
mkdir -p "$program"
cp "$fenmoor" "$program/Fenmoor"
cp -r "$(dirname "$fenmoor")/Media" "$pristine"
fenmoor="$program/Fenmoor"
fresh_media() { rm -rf "$media"; cp -r "$pristine" "$media"; }

no_report() {
  shopt -s nullglob
  local reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
  shopt -u nullglob
  [ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
}

# poke FILE OFFSET BYTES: overwrites bytes of FILE (printf escapes).
poke() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

# expect_warning TEXT: exactly one line of the game's output holds TEXT.
expect_warning() {
  wait_log "$1"
  [ "$(grep -cF -- "$1" "$game_log")" -eq 1 ] || fail "more than one line says \"$1\""
}

# 1. Damaged sounds: a sample whose "fmt " chunk is damaged (the audio
# library divides by zero), a sample claiming 4 GiB of samples (it would
# allocate them); and an icon file of no levels.
fresh_media
poke "$media/Samples/jump.wav" 12 'fmX '
poke "$media/Samples/land.wav" 40 '\xff\xff\xff\xff'
poke "$media/Icon.tex" 24 '\x00\x00\x00\x00'
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
expect_warning "Sound \"jump\" not loaded: "
expect_warning 'Samples/jump.wav is a damaged WAV file: its "data" chunk comes before any "fmt " chunk.'
expect_warning 'Samples/land.wav is a damaged WAV file: its "data" chunk claims 4294967295 bytes'
expect_warning "Icon.tex has no pixels"
xtry xprop -id "$window" _NET_WM_ICON | grep -qF 'Icon (' && fail "the window shows an icon"
# The game plays on: the level shows.
wait_level_drawn "the level"
close_game
no_report

# 2. Music whose "fmt " chunk is damaged, played when its level (the demo's
# second, here the start level) starts.
fresh_media
poke "$media/Music/Demo.wav" 12 'fmX '
"$helpers/fenmoor-e2e-project" "$media/project.pgame" startLevel=501 || fail "could not write the project"
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
expect_warning 'Music not played: '
expect_warning 'Music/Demo.wav is a damaged WAV file: its "data" chunk comes before any "fmt " chunk.'
close_game
no_report

# 2a. Data files that are FIFOs, which a plain open() waits on for ever: each
# is refused in one line naming it, and the game plays on without it.
for entry in "Samples/jump.wav|500|Sound \"jump\" not loaded: " \
             "Anims/Hero|500|Animation set 'Hero' cannot be read: " \
             "Music/Demo.wav|501|Music not played: "; do
  IFS='|' read -r file level says <<<"$entry"
  fresh_media
  rm "$media/$file"
  mkfifo "$media/$file"
  "$helpers/fenmoor-e2e-project" "$media/project.pgame" "startLevel=$level" || fail "could not write the project"
  start_game -fullscreen 0 -width 640 -height 480 -vsync 0
  expect_warning "$says$media/$file is not a regular file (a FIFO)"
  [ "$(grep -cF -- "$file" "$game_log")" -eq 1 ] || fail "$file: more than one line names it"
  wait_level_drawn "the level without $file"
  close_game
  no_report
done

# 3. A level with records the game can only warn about, all out of sight:
# it loads and shows as before.
fresh_media
"$helpers/fenmoor-e2e-project" "$media/project.pgame" startLevel=500 "looseLevel=$media/Levels/Demo.plevel" \
  || fail "could not write the level"
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
expect_warning "names layout 77, which the level does not hold"
expect_warning "names layer 999, which the level does not hold; it is not drawn."
expect_warning "is not a finite number (4 such vertices in all)."
wait_level_drawn "the level"
close_game
no_report

# expect_end WHAT TEXT: the game ends at start with status 1 and TEXT in its
# message on stderr.
expect_end() {
  local out="$TMPDIR/end.out" err="$TMPDIR/end.err" status=0
  timeout "$wait_seconds" "$fenmoor" -fullscreen 0 -width 640 -height 480 -vsync 0 >"$out" 2>"$err" || status=$?
  game_log="$out"
  [ "$status" -ne 124 ] || fail "$1: the game did not end (waited $wait_seconds s)"
  [ "$status" -eq 1 ] || { cat "$err"; fail "$1: status $status"; }
  grep -qF -- "Fenmoor: " "$err" || { cat "$err"; fail "$1: no message on stderr"; }
  grep -qF -- "$2" "$err" || { cat "$err"; fail "$1: the message does not say \"$2\""; }
  grep -qF -- "$2" "$out" || fail "$1: the log does not say \"$2\""
  no_report
}

# 4. The start level: unknown, not a number, a file name the resolver
# refuses, none at all.
for entry in "startLevel=4711|The start level 4711 names no level entry" \
             "noStartLevel|The project names no start level (\"startLevel\")" \
             "startLevel=Demo|The project's start level is not a level id" \
             "levelFile=500:../Demo.plevel|The start level 500 names a level file that is refused"; do
  fresh_media
  "$helpers/fenmoor-e2e-project" "$media/project.pgame" startLevel=500 "${entry%%|*}" \
    || fail "could not write the project"
  expect_end "${entry%%|*}" "${entry#*|}"
done

# 4a. A start level, project or standard material script that is a FIFO: the
# game ends at once, naming the file, rather than wait in open() for ever
# behind a black window.
for entry in "Levels/Demo.plevel|Cannot load the start level $media/Levels/Demo.plevel: its file is not a regular file (a FIFO)" \
             "project.pgame|$media/project.pgame is not a regular file (a FIFO)" \
             "Shaders/StandardMaterialScript.shader|StandardMaterialScript.shader cannot be built"; do
  fresh_media
  rm "$media/${entry%%|*}"
  mkfifo "$media/${entry%%|*}"
  expect_end "${entry%%|*} a FIFO" "${entry#*|}"
  grep -hF -- "$media/${entry%%|*}" "$TMPDIR/end.out" | grep -qF "not a regular file (a FIFO)" \
    || fail "${entry%%|*} a FIFO: no line names it and why"
done

# 5. A project cut short names its file.
fresh_media
gzip -dc "$pristine/project.pgame" | head -c 200 | gzip >"$media/project.pgame"
expect_end "a project cut short" "Cannot read the project file "
grep -qF "project.pgame: " "$TMPDIR/end.err" || fail "the message does not name the project file"

# 6. A standard material script that does not compile: nothing could be drawn.
fresh_media
printf 'this is not a shader\n' >>"$media/Shaders/StandardMaterialScript.shader"
expect_end "a broken standard material" "StandardMaterialScript.shader cannot be built"

# Repaired, the demo starts again.
fresh_media
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
wait_level_drawn "the level"
close_game
echo "ok"
