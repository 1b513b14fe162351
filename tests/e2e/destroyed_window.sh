#!/usr/bin/env bash
# Another program destroying the window (xdotool windowclose, an
# XDestroyWindow) ends the program as closing the window does: at once, with
# status 0. First with no window manager, then under openbox.
# Usage: destroyed_window.sh path/to/zorvatel
WINDOW_MANAGER=none
source "$(dirname "$0")/x_session.sh"
PROGRAM=$1

destroy_window() {
  local case=$1 app window
  "$PROGRAM" 2>"$WORK/program.log" &
  app=$!
  PIDS+=($app)
  window=$(main_window)
  xdotool windowclose "$window"
  wait_for 50 sh -c "! kill -0 $app" || fail "$case: still running after its window was destroyed"
  wait "$app" || fail "$case: exit status $?"
}

destroy_window "no window manager"
start_openbox
destroy_window "openbox"
echo "PASS"
