#!/usr/bin/env bash
# The text boxes from outside: keys typed on after the first into a caption
# box change no other box, and Tab goes on past it; a switched-off caption
# stays readable; text dragged from another program and dropped onto a time
# field is refused, so the click that resumes a paused countdown reads
# whole numbers and the countdown goes on.
# Usage: text_boxes.sh path/to/zorvatel path/to/drag_source
source "$(dirname "$0")/x_session.sh"
PROGRAM=$1
DRAG_SOURCE=$2
export QT_QPA_PLATFORM=xcb

"$DRAG_SOURCE" 1abc >"$WORK/drag.log" 2>&1 &
PIDS+=($!)
SOURCE_WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^drag source$' | head -1)
[ -n "$SOURCE_WINDOW" ] || fail "the drag source did not appear"
"$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
PIDS+=("$APP")
W=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zorvatel$' | head -1)
[ -n "$W" ] || fail "no window titled Zorvatel"
wait_for 50 sh -c "[ \"\$(xdotool getactivewindow)\" = $W ]" || fail "the window did not take the focus"

client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
read -r LEFT TOP < <(client_origin "$W")
read -r SOURCE_LEFT SOURCE_TOP < <(client_origin "$SOURCE_WINDOW")
((SOURCE_LEFT + 240 < LEFT || SOURCE_TOP + 120 < TOP)) || fail "the drag source lies over the window"

# Places in the client area (pixels from its top left).
click_at() { xdotool mousemove $((LEFT + $1)) $((TOP + $2)) click 1; }
H=(136 252)
NOTE=(216 124)
S=(504 252)
BUTTON=(320 344)
# The right end of each caption box's text area, and its inner rectangle.
declare -A END=([Text1]="523 37" [Text3]="138 124" [Text4]="531 176")
declare -A INSIDE=([Text1]="180 20 345 35" [Text3]="4 100 137 49" [Text4]="108 164 425 25")
INSTRUCTION="            请在下方输入计时时间"

# The text of the box that has the focus, copied through the clipboard, which
# holds a marker first so that a copy that fails cannot pass. xclip stays in
# the background to serve the marker: it must not hold our output open.
focused_text() {
  printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
  local text
  for _ in 1 2 3; do
    xdotool key ctrl+a ctrl+c
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      text=$(timeout 2 xclip -o -selection clipboard)
      [ "$text" != "nothing copied" ] && break 2
      sleep 0.05
    done
  done
  printf '%s' "$text"
}
text_at() { click_at "$@"; focused_text; }

expect_unchanged() {
  [ "$(text_at "${NOTE[@]}")" = note ] || fail "$1: the note reads '$(text_at "${NOTE[@]}")'"
  [ "$(text_at "${H[@]}")" = 0 ] || fail "$1: h reads '$(text_at "${H[@]}")'"
}

# --- A caption box takes one key; the next keys reach no box, and Tab (or
# Shift+Tab) goes on to the box beside it in the tab order.
click_at "${NOTE[@]}"
xdotool type --delay 30 note
check_caption() {
  local box=$1 key=$2 beside=$3
  # shellcheck disable=SC2086
  click_at ${END[$box]}
  xdotool type --delay 30 "xyz 5"
  xdotool key "$key"
  local text
  text=$(focused_text)
  [ "$text" = "$beside" ] || fail "$box: after typing on and $key the box with the focus reads '$text', not '$beside'"
  expect_unchanged "$box"
}
check_caption Text3 Tab "$INSTRUCTION"
check_caption Text4 shift+Tab note  # past the switched-off Text3
check_caption Text1 Tab note

# --- Each switched-off caption shows its text at a contrast of at least 3:1
# against its back colour (192, 192, 255): its darkest pixel is the text's.
import -window root "$WORK/captions.png"
for box in Text1 Text3 Text4; do
  read -r x y width height <<<"${INSIDE[$box]}"
  ratio=$(convert "$WORK/captions.png" -crop "${width}x$height+$((LEFT + x))+$((TOP + y))" +repage -depth 8 txt:- |
    awk -F'[(),]' '
      function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
      function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
      /^[0-9]/ { l = lum($3, $4, $5); if (n++ == 0 || l < darkest) darkest = l }
      END { printf "%.2f", (lum(192, 192, 255) + 0.05) / (darkest + 0.05) }')
  echo "$box switched off: contrast $ratio:1"
  awk -v r="$ratio" 'BEGIN { exit !(r >= 3.0) }' || fail "$box switched off reads at $ratio:1"
done

# --- A paused countdown of 30 s, the focus on the button.
click_at "${S[@]}"
xdotool key ctrl+a
xdotool type --delay 30 30
click_at "${BUTTON[@]}"
sleep 1.5
click_at "${BUTTON[@]}"

# Drags the source's text to a screen position; the source says how it ended.
drags_ended() { grep -c '^drag ' "$WORK/drag.log" || true; }
drag_to() {
  local from_x=$((SOURCE_LEFT + 120)) from_y=$((SOURCE_TOP + 30)) i
  local before
  before=$(drags_ended)
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  for i in 1 2 3 4 5; do
    sleep 0.1
    xdotool mousemove $((from_x + ($1 - from_x) * i / 5)) $((from_y + ($2 - from_y) * i / 5))
  done
  sleep 0.2
  xdotool mousemove $(($1 + 1)) "$2"
  sleep 0.3
  xdotool mouseup 1
  wait_for 30 sh -c "[ \$(grep -c '^drag ' '$WORK/drag.log') -gt $before ]" || fail "the drag did not end"
  grep '^drag ' "$WORK/drag.log" | tail -1
}

# The drag works at all: the source's own box takes it.
[ "$(drag_to $((SOURCE_LEFT + 120)) $((SOURCE_TOP + 90)))" = "drag taken" ] ||
  fail "a drag into the source's own box was not taken: $(cat "$WORK/drag.log")"
# Onto h, which does not have the focus: refused.
[ "$(drag_to $((LEFT + H[0])) $((TOP + H[1])))" = "drag refused" ] || fail "h took the dropped text"

# Resume: the countdown goes on, with no error box; pause it again to read it.
windows_before=$(xdotool search --onlyvisible --name . | sort)
click_at "${BUTTON[@]}"
sleep 2.5
kill -0 "$APP" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.log")"
[ "$(xdotool search --onlyvisible --name . | sort)" = "$windows_before" ] || fail "a window appeared"
click_at "${BUTTON[@]}"
seconds=$(text_at "${S[@]}")
[[ $seconds =~ ^[0-9]+$ ]] && ((seconds >= 20 && seconds <= 28)) || fail "s reads '$seconds' a few seconds after resuming from 30"
[ "$(text_at "${H[@]}")" = 0 ] || fail "h reads '$(text_at "${H[@]}")'"

wmctrl -i -c "$W"
wait_for 50 sh -c "! kill -0 $APP" || fail "still running after the window closed"
echo "PASS"
