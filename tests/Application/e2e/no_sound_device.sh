#!/usr/bin/env bash
# Without a sound device the game says so in its own two lines ("Sound
# manager: no audio device", and the music manager's), and the audio
# libraries keep their own explanations to themselves: libasound's
# configuration errors, OpenAL Soft's "(EE)" line and SFML's "Failed to open
# the audio device". OpenAL Soft is sent to an ALSA device no machine has, so
# this holds with or without a sound card.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

conf="$TMPDIR/alsoft.conf"
printf '[alsa]\ndevice = fenmoor-no-such-device\n' >"$conf"
export ALSOFT_CONF="$conf" ALSOFT_DRIVERS=alsa
unset ALSOFT_LOGLEVEL LIBASOUND_DEBUG

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
wait_log "Sound manager: no audio device"
close_game
if grep -E "ALSA lib|AL lib|\(EE\)|Failed to open the audio device" "$game_log"; then
  fail "the audio libraries spoke"
fi
[ "$(grep -c "no audio device" "$game_log")" -eq 2 ] || fail "not one line from each manager"
echo "ok"
