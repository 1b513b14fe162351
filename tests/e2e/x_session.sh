# Sourced by the end-to-end tests: a virtual X server on a free display with
# openbox, torn down on exit. Provides fail, WORK, stop_session and the
# helpers below for looking at windows. With
# WINDOW_MANAGER=none set before, openbox is left out; start_openbox starts it
# later, with changes to its configuration where given.
set -euo pipefail

WORK=$(mktemp -d)
PIDS=()

stop_session() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap stop_session EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits until the command succeeds, for at most $1 tenths of a second.
wait_for() {
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Whether $1 lies within $3 of $2.
near() {
  [ $(($1 - $2)) -ge -"$3" ] && [ $(($1 - $2)) -le "$3" ]
}

# The window titled Zorvatel, once it shows (at most 10 s).
main_window() {
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zorvatel$' | head -1)
  [ -n "$window" ] || fail "no window titled Zorvatel"
  echo "$window"
}

# A window's client size and its frame's top-left corner and outer size:
# "width height frame_x frame_y frame_width frame_height".
frame_geometry() {
  local info left right top bottom
  info=$(xwininfo -id "$1")
  field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$(field Width) $(field Height)" \
    "$(($(field 'Absolute upper-left X') - left)) $(($(field 'Absolute upper-left Y') - top))" \
    "$(($(field Width) + left + right)) $(($(field Height) + top + bottom))"
}

export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024

# Xvfb picks a free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp \
  3>"$WORK/display" 2>"$WORK/xvfb.log" &
PIDS+=($!)
wait_for 100 grep -q . "$WORK/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$WORK/display")"

# Openbox as configured on this system, except that it places new windows
# at the top left rather than centred: a window that opens centred has
# placed itself. Arguments: further sed expressions for its configuration.
start_openbox() {
  local edits=(-e 's#<center>yes</center>#<center>no</center>#') edit
  for edit in "$@"; do edits+=(-e "$edit"); done
  sed "${edits[@]}" /etc/xdg/openbox/rc.xml >"$WORK/rc.xml"
  openbox --config-file "$WORK/rc.xml" >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
}
[ "${WINDOW_MANAGER:-openbox}" = none ] || start_openbox
