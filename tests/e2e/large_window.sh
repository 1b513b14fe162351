#!/usr/bin/env bash
# A window larger than the work area (scale factor 2 makes Form1 1332 x 838
# on a 1280 x 1024 screen) opens with the left of its frame, and so its title
# bar, at the left of the work area, centred vertically; at scale 1 it opens
# centred on the screen as ever. Openbox keeps a strip at the left and at the
# top free, as panels there would.
# Usage: large_window.sh path/to/zorvatel
WINDOW_MANAGER=none
source "$(dirname "$0")/x_session.sh"
PROGRAM=$1
PANEL_LEFT=40
PANEL_TOP=30
start_openbox "s#<left>0</left>#<left>$PANEL_LEFT</left>#" "s#<top>0</top>#<top>$PANEL_TOP</top>#"

# Starts the program at the scale given ($1), checks its client size ($2 x $3)
# and where its frame's top-left corner is (x $4, "centre" for centred on the
# screen), within $5 pixels; then closes it.
check_placement() {
  local scale=$1 want_width=$2 want_height=$3 want_x=$4 slack=$5
  local app window width height x y outer_width outer_height want_y
  QT_SCALE_FACTOR=$scale "$PROGRAM" 2>"$WORK/program.log" &
  app=$!
  PIDS+=($app)
  window=$(main_window)
  read -r width height x y outer_width outer_height < <(frame_geometry "$window")
  [ "$width" = "$want_width" ] && [ "$height" = "$want_height" ] ||
    fail "scale $scale: client area $width x $height, not $want_width x $want_height"
  [ "$want_x" = centre ] && want_x=$(((SCREEN_WIDTH - outer_width) / 2))
  want_y=$(((SCREEN_HEIGHT - outer_height) / 2))
  near "$x" "$want_x" "$slack" && near "$y" "$want_y" "$slack" ||
    fail "scale $scale: frame at $x,$y; it should be at $want_x,$want_y"
  wmctrl -i -c "$window"
  wait_for 50 sh -c "! kill -0 $app" || fail "scale $scale: still running after the window closed"
}

# At scale 2 Qt counts in pixel pairs: half a pixel's rounding either way.
check_placement 2 1332 838 "$PANEL_LEFT" 2
check_placement 1 666 419 centre 1
echo "PASS"
