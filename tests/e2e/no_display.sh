#!/usr/bin/env bash
# Started with no display to open (DISPLAY unset, naming no server, or not a
# display name at all), the program says so in one line that names the
# display, and ends with status 1 instead of aborting with a core dump. On
# Qt's offscreen platform, which needs no display, it starts as usual.
# Usage: no_display.sh path/to/zorvatel
set -uo pipefail
PROGRAM=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display number with no server behind it.
free=4711
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# Runs the program with the environment and arguments given, without the
# caller's display or platform, for at most $limit seconds; leaves its status
# in $status and what it wrote to the error stream in $WORK/err.
limit=10
run() {
  timeout "$limit" env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" 2>"$WORK/err"
  status=$?
}

# Case: how it is started; then the display its message must name.
expect_refusal() {
  local case=$1 named=$2
  shift 2
  run "$@"
  [ "$status" = 1 ] || fail "$case: exit status $status, not 1; it wrote: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$case: not one line: $(cat "$WORK/err")"
  grep -qF -- "$named" "$WORK/err" || fail "$case: '$(cat "$WORK/err")' does not name $named"
  grep -qi display "$WORK/err" || fail "$case: '$(cat "$WORK/err")' does not speak of the display"
}

expect_refusal "DISPLAY unset" "DISPLAY is not set" "$PROGRAM"
expect_refusal "no server" "\":$free\"" DISPLAY=":$free" "$PROGRAM"
expect_refusal "no display name" '"garbage"' DISPLAY=garbage "$PROGRAM"
expect_refusal "X11 named" "\":$free\"" DISPLAY=":$free" QT_QPA_PLATFORM=xcb "$PROGRAM"
expect_refusal "-display option" '"elsewhere:7"' DISPLAY=":$free" "$PROGRAM" -display elsewhere:7

# Offscreen needs no display: the program starts and runs until stopped.
expect_running() {
  local case=$1
  shift
  limit=2 run "$@"
  [ "$status" = 124 ] || fail "$case: ended with status $status: $(cat "$WORK/err")"
}
expect_running "QT_QPA_PLATFORM=offscreen" QT_QPA_PLATFORM=offscreen "$PROGRAM"
expect_running "-platform offscreen" "$PROGRAM" -platform offscreen
echo "PASS"
