#!/usr/bin/env bash
# The window from outside: title, size, placement, fixed frame without
# maximise, the focus in h at once, and nothing happening when left alone.
# Usage: window.sh path/to/zorvatel
source "$(dirname "$0")/x_session.sh"
PROGRAM=$1

"$PROGRAM" 2>"$WORK/program.log" &
APP=$!
PIDS+=($APP)
W=$(main_window)

# Client size, and the outer frame centred on the screen.
read -r width height outer_x outer_y outer_width outer_height < <(frame_geometry "$W")
[ "$width" = 666 ] && [ "$height" = 419 ] || fail "client area $width x $height, not 666 x 419"
want_x=$(((SCREEN_WIDTH - outer_width) / 2))
want_y=$(((SCREEN_HEIGHT - outer_height) / 2))
near "$outer_x" "$want_x" 1 && near "$outer_y" "$want_y" 1 ||
  fail "frame at $outer_x,$outer_y; centred would be $want_x,$want_y"

# Fixed size, no maximise, normal state, a taskbar entry and the icon.
hints=$(xprop -id "$W" WM_NORMAL_HINTS)
grep -q "minimum size: 666 by 419" <<<"$hints" && grep -q "maximum size: 666 by 419" <<<"$hints" ||
  fail "size hints: $hints"
actions=$(xprop -id "$W" _NET_WM_ALLOWED_ACTIONS)
grep -qE "MAXIMIZE|RESIZE" <<<"$actions" && fail "allowed: $actions"
grep -q "MINIMIZE" <<<"$actions" && grep -q "CLOSE" <<<"$actions" || fail "allowed: $actions"
xprop -id "$W" WM_STATE | grep -q "window state: Normal" || fail "not in normal state"
xprop -id "$W" _NET_WM_STATE | grep -qE "SKIP_TASKBAR|HIDDEN|MAXIMIZED" && fail "state: $(xprop -id "$W" _NET_WM_STATE)"
xprop -id "$W" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no 32 x 32 icon"

# Digits typed at once land in h, after its "0"; leaving h normalises them.
clipboard() { timeout 5 xclip -o -selection clipboard; }
xdotool type --delay 30 12
xdotool key ctrl+a ctrl+c
[ "$(clipboard)" = 012 ] || fail "h reads '$(clipboard)' after typing 12"
xdotool key Tab shift+Tab ctrl+c
[ "$(clipboard)" = 12 ] || fail "h reads '$(clipboard)' after leaving it"

# Left alone (the focus on the button, where nothing blinks), nothing
# changes: no tick, no new window, no attention request.
xdotool key Tab Tab Tab
sleep 0.5
windows_before=$(xdotool search --onlyvisible --name . | sort)
import -window "$W" "$WORK/before.png"
sleep 3
import -window "$W" "$WORK/after.png"
[ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" = 0 ] ||
  fail "the window changed while left alone"
[ "$(xdotool search --onlyvisible --name . | sort)" = "$windows_before" ] || fail "a window appeared"
xprop -id "$W" _NET_WM_STATE | grep -q DEMANDS_ATTENTION && fail "attention asked for"

# Left alone with the focus in h, the caret blinks for ten seconds and then
# stays shown: the window does not change any more.
xdotool key shift+Tab shift+Tab shift+Tab
sleep 10.5
import -window "$W" "$WORK/before.png"
sleep 2
import -window "$W" "$WORK/after.png"
[ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" = 0 ] ||
  fail "the caret still blinks after ten seconds"

# Closing the window ends the process.
wmctrl -i -c "$W"
wait_for 50 sh -c "! kill -0 $APP" || fail "still running after the window closed"
wait "$APP" || fail "exit status $?"
echo "PASS"
