#!/usr/bin/env bash
# Runs the real program under Valgrind's memcheck through one whole use, on
# an X server of its own (Xvfb with openbox): start-up, a countdown of two
# seconds with a note, the alert box dismissed with Return, and the window
# closed. Reports every leak ("definitely lost") and invalid access whose
# stack runs through our own code (runtime/, window/), and fails if there is
# any. The libraries' own noise is suppressed by bench/leak/libraries.supp.
#
#   bash scripts/leak-check.sh          (Debian 12, as root; a few minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$repo/build-bench

bash scripts/install-dependencies.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target zorvatel >/dev/null

# An X server of our own with openbox; provides WORK, PIDS, fail and
# wait_for (in tenths of a second).
source tests/e2e/x_session.sh
log=$build/leak-check.log
is_gone() { ! kill -0 "$1"; }
is_closed() { ! xwininfo -id "$1"; }

echo "Running zorvatel under memcheck (log: $log)"
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --num-callers=40 --child-silent-after-fork=yes --fullpath-after="$repo/" --suppressions=bench/leak/libraries.supp \
  --log-file="$log" "$build/window/zorvatel" &
program=$!
PIDS+=("$program")

# Start-up is slow under Valgrind.
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Zorvatel$' | head -n 1)
[ -n "$window" ] || fail "no window"
sleep 3
origin_x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')
origin_y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
click() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1; sleep 1; }

# 0 h, 0 m, 2 s; the focus starts in h.
xdotool key ctrl+a type --delay 100 0
xdotool key Tab type --delay 100 0
xdotool key Tab type --delay 100 2
click 216 124 # into the note box
xdotool type --delay 100 "drink water"
click 320 344 # the start button
echo "Counting down; waiting for the alert"
box=$(timeout 120 xdotool search --sync --onlyvisible --name '^快点去$' | head -n 1)
[ -n "$box" ] || fail "no alert box"
sleep 2
xdotool windowactivate --sync "$box" key Return
wait_for 600 is_closed "$box"
sleep 2
echo "Closing the window"
wmctrl -i -c "$window"
wait_for 3000 is_gone "$program" || fail "the program did not end after its window closed"
wait "$program" || true

# Valgrind writes one block per error, each line led by ==PID==, blocks
# parted by an empty such line. An error is ours when one of the first four
# frames of its first stack (where the bad access happened, or what allocated
# the lost block), the allocation functions not counted, lies in runtime/ or
# window/.
report=$WORK/ours
awk '
  { sub(/^==[0-9]+== ?/, "") }
  /^$/ { flush(); next }
  { block = block $0 "\n" }
  /^   (at|by) / {
    if (stack_done || $0 ~ /: (operator new|malloc|calloc|realloc|memalign|posix_memalign|strdup)/) next
    if (++frames <= 4 && $0 ~ /\((runtime|window)\/[^)]*:[0-9]+\)$/) ours = 1
    next }
  frames > 0 { stack_done = 1 }
  function flush() {
    if (ours && block ~ /^(Invalid|Mismatched|Conditional|Use of uninitialised|Syscall param|Source and destination|[0-9,]+ .*definitely lost)/)
      printf "%s\n", block
    block = ""; ours = 0; frames = 0; stack_done = 0
  }
  END { flush() }' "$log" >"$report"

ours=$(grep -cE "^(Invalid|Mismatched|Conditional|Use of uninitialised|Syscall param|Source and destination|[0-9,]+ .*definitely lost)" "$report" || true)
grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:|still reachable:|suppressed:" "$log" | sed 's/^==[0-9]*== */  /'
echo "errors in our code: $ours"
if [ "$ours" -gt 0 ]; then
  cat "$report"
  exit 1
fi
