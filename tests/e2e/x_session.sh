# Sourced by the end-to-end tests: a virtual X server on a free display with
# openbox, torn down on exit. Provides fail, WORK and stop_session.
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
# placed itself.
sed 's#<center>yes</center>#<center>no</center>#' /etc/xdg/openbox/rc.xml >"$WORK/rc.xml"
openbox --config-file "$WORK/rc.xml" >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start"
