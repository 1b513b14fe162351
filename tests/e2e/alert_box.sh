#!/usr/bin/env bash
# The alert's box from outside: with an empty note, the window manager shows
# its title "快点去" in full; with a 1 MiB note, the box stays within the
# work area and the note scrolls inside it.
# Usage: alert_box.sh path/to/zorvatel
source "$(dirname "$0")/x_session.sh"
PROGRAM=$1

"$PROGRAM" 2>"$WORK/program.log" &
PIDS+=($!)
W=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zorvatel$' | head -1)
[ -n "$W" ] || fail "no window titled Zorvatel"
read -r left top < <(xwininfo -id "$W" |
  awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
click_at() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Starts a countdown of one second (h and m already 0) and waits for its box.
alert_box() {
  click_at 504 252
  xdotool key ctrl+a type 1
  click_at 320 344
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^快点去$' | head -1)
  [ -n "$box" ] || fail "no box titled 快点去"
  wait_for 50 active_is "$box" || fail "the box did not take the focus"
}
dismiss() {
  xdotool key Return
  wait_for 50 active_is "$W" || fail "the box did not close"
}

# What a window's title bar shows of its title: the part that changes when
# the title is blanked (openbox names an empty title, so a space stands in).
title_pixels() {
  local window=$1 out=$2 x y width l r t b
  read -r x y width < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } END { print x, y, w }')
  read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  local bar="$((width + l + r))x$((t - b))+$((x - l))+$((y - t + b))"
  local name
  name=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
  import -window root -crop "$bar" +repage "$WORK/titled.png"
  xprop -id "$window" -f _NET_WM_NAME 8u -set _NET_WM_NAME " "
  sleep 0.3
  import -window root -crop "$bar" +repage "$WORK/blank.png"
  xprop -id "$window" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$name"
  local changed
  changed=$(convert "$WORK/titled.png" "$WORK/blank.png" -compose difference -composite \
    -threshold 0 -format "%@" info:)
  [[ $changed =~ ^[1-9] ]] || fail "no title shown in the title bar of $window"
  convert "$WORK/titled.png" -crop "$changed" +repage "$out"
}

# --- An empty note: the box's title bar shows the title as the window
# manager draws it in full on a wide window (the main window, given the same
# title while it has the focus).
xdotool key Tab Tab
alert_box
title_pixels "$box" "$WORK/box_title.png"
dismiss
xprop -id "$W" -f _NET_WM_NAME 8u -set _NET_WM_NAME "快点去"
sleep 0.3
title_pixels "$W" "$WORK/full_title.png"
xprop -id "$W" -f _NET_WM_NAME 8u -set _NET_WM_NAME "Zorvatel"
[ "$(compare -metric AE "$WORK/box_title.png" "$WORK/full_title.png" null: 2>&1)" = 0 ] ||
  fail "the box's title bar does not show 快点去 in full"

# --- A 1 MiB note, pasted into the note box.
LC_ALL=C awk 'BEGIN { while (n < 1048576 - 32) { printf "喝水 stretch <b>x</b> "; n += 23 } }' >"$WORK/note"
timeout 5 xclip -selection clipboard -i "$WORK/note" 2>/dev/null
click_at 216 124
xdotool key ctrl+a ctrl+v
alert_box
read -r bx by bw bh < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $NF }
  /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
read -r l r t b < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
((bx - l >= ax && by - t >= ay && bx + bw + r <= ax + aw && by + bh + b <= ay + ah)) ||
  fail "the box ($((bw + l + r)) x $((bh + t + b)) at $((bx - l)),$((by - t))) leaves the work area"
# The wheel over the note moves it on.
import -window "$box" "$WORK/note_top.png"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 3)) click 5 click 5
sleep 0.3
import -window "$box" "$WORK/note_on.png"
[ "$(compare -metric AE "$WORK/note_top.png" "$WORK/note_on.png" null: 2>&1)" != 0 ] ||
  fail "the note does not scroll"
dismiss
echo "PASS"
