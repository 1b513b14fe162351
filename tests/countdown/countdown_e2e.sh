#!/usr/bin/env bash
# One countdown of the real program, driven from outside in a virtual X
# display with a window manager: type 0:0:2 and a note, start, turn to another
# window, see the alert's box about three seconds later and the main window
# asking for attention, dismiss the box, and find the time fields editable
# again at 0, 0, 0.
#
# Usage: countdown_e2e.sh path/to/zorvatel. Exits 77 (skipped) where the X
# tools are missing.
set -uo pipefail

program=${1:?usage: countdown_e2e.sh path/to/zorvatel}
for tool in Xvfb openbox xdotool xprop xwininfo xclip xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# An X server of our own with openbox; provides WORK, PIDS and fail.
source "$(dirname "$0")/../e2e/x_session.sh"
set +e  # every step below checks its own result
export QT_QPA_PLATFORM=xcb

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Polls a condition (a command) every 50 ms for at most `ms` milliseconds.
wait_ms() {
  local ms=$1; shift
  local deadline=$(( $(now_ms) + ms ))
  until "$@"; do
    (( $(now_ms) < deadline )) || return 1
    sleep 0.05
  done
}

"$program" >"$WORK/program.log" 2>&1 &
app=$!
PIDS+=($app)
main=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zorvatel$' | head -1)
[ -n "$main" ] || fail "the main window did not appear"
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
wait_ms 5000 main_active || fail "the main window did not take the focus"

# Controls by their place in the client area (pixels from its top left).
read -r left top < <(xwininfo -id "$main" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
click_at() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
click_h() { click_at 136 252; }
click_m() { click_at 320 252; }
click_s() { click_at 504 252; }
click_note() { click_at 216 124; }
click_button() { click_at 320 344; }

# The text of the box under the mouse after a click on it: copied through the
# clipboard, which holds a marker first so a copy that fails cannot pass.
field_text() {
  "$1"
  printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+a ctrl+c
  local text
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    text=$(timeout 5 xclip -o -selection clipboard)
    [ "$text" != "nothing copied" ] && break
    sleep 0.05
  done
  printf '%s' "$text"
}

# --- Type 0:0:2 (the focus starts in h) and a note, then start.
xdotool type --delay 30 0
xdotool key Tab
xdotool type --delay 30 0
xdotool key Tab
xdotool type --delay 30 2
click_note
xdotool type --delay 30 "stretch"

started=$(now_ms)
click_button

# The window manager grants attention only to a window without the focus (a
# focused one has the user's attention already), so the user turns to
# another window while the countdown runs.
xmessage -geometry +0+0 "elsewhere" >/dev/null 2>&1 &
other=$!
PIDS+=($other)
other_active() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) && [ -n "$active" ] && [ "$active" != "$main" ]
}
wait_ms 2000 other_active || fail "another window did not take the focus"

# --- Until the box has been up for a second: when it appears, and whether
# the main window asks for attention meanwhile (the request lasts a second).
box=""
box_at=0
attention=no
deadline=$(( started + 6000 ))
while :; do
  t=$(now_ms)
  if [ -z "$box" ]; then
    (( t < deadline )) || fail "no box titled 快点去 within 6 s of the click"
    box=$(xdotool search --name '^快点去$' 2>/dev/null | head -1)
    [ -n "$box" ] && box_at=$t
  elif (( t > box_at + 1000 )); then
    break
  fi
  xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION && attention=yes
  sleep 0.05
done
after=$(( box_at - started ))
echo "the box appeared ${after} ms after the click"
(( after >= 2500 && after <= 5000 )) || fail "the box appeared ${after} ms after the click, not about 3 s"
[ "$attention" = yes ] || fail "the main window never asked for attention"
# A flash, not a lasting state: the request is taken back while the box waits.
no_attention() { ! xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
wait_ms 2500 no_attention || fail "the main window still asks for attention"
box_shown() { xdotool search --name '^快点去$' >/dev/null 2>&1; }
box_shown || fail "the box closed by itself"

# --- Back to the program: dismiss the box with its default button.
box_gone() { ! box_shown; }
kill "$other"
timeout 5 xdotool windowactivate --sync "$box" || fail "the box cannot be activated"
xdotool key Return
wait_ms 3000 box_gone || fail "Return did not dismiss the box"

# --- The fields show 0, 0, 0 and take input again.
for field in h m s; do
  text=$(field_text "click_$field")
  [ "$text" = 0 ] || fail "$field shows '$text' after the alert, not 0"
done
click_s
xdotool key ctrl+a
xdotool type --delay 30 7
text=$(field_text click_s)
[ "$text" = 7 ] || fail "s does not take input after the alert: it shows '$text'"

kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.log")"
echo "PASS"
