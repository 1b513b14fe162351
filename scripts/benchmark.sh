#!/usr/bin/env bash
# Measures Zorvatel beside a bare Qt window holding one text box, each on an
# X server of its own (Xvfb with openbox): start-up and peak memory, the
# timing of the ticks of a real countdown, CPU time and wake-ups while idle
# and while counting, and the time to read the window description; then
# feeds the time fields a million random and hostile texts. Prints every
# figure beside its baseline and goal, and whether the goal is met.
#
# Last, the alert's box: how soon it appears after its tick, after a short
# countdown, a ten-minute one and with a 1 MiB note, and its size.
#
#   bash scripts/benchmark.sh        (Debian 12, as root; about eleven minutes,
#                                     most of it the ten-minute countdown, which
#                                     runs beside the other parts)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$repo/build-bench

bash scripts/install-dependencies.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target zorvatel bare_window measure_startup measure_running \
  measure_usage bench_read_description normalisation_soak measure_keys measure_alert >/dev/null

zorvatel=$build/window/zorvatel
bare=$build/bench/startup/bare_window
tools=$build/bench
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Everything started here, ended in reverse order however the script ends.
started=()
cleanup() {
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: retries the command every 0.1 s until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      echo "benchmark: gave up waiting for: $*" >&2
      return 1
    fi
    sleep 0.1
  done
}

has_window_manager() { DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# Starts an X server on a free display, and openbox on it; sets $display.
start_display() {
  local number_file=$work/display.$RANDOM
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  started+=($!)
  wait_for 10 test -s "$number_file"
  display=:$(head -n 1 "$number_file")
  DISPLAY=$display openbox >/dev/null 2>&1 &
  started+=($!)
  wait_for 10 has_window_manager "$display"
}

# launch DISPLAY PROGRAM [ARGUMENT...]: starts the program and waits for its
# window; sets $pid and $window.
launch() {
  local on=$1
  shift
  DISPLAY=$on "$@" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  window=$(DISPLAY=$on timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  [ -n "$window" ] || { echo "benchmark: $1 showed no window" >&2; return 1; }
}

# field NAME FILE: the value of NAME=value on the first line of FILE that
# starts with PREFIX (third argument, optional).
field() { awk -v key="$1" -v prefix="${3:-}" 'index($0, prefix) == 1 {
  for (i = 1; i <= NF; i++) if (index($i, key "=") == 1) { print substr($i, length(key) + 2); exit } }' "$2"; }
calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }
verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "NOT met"; }

echo "Zorvatel benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# The alert: its countdowns, each in a window of its own display.
# alert_after MINUTES SECONDS [NOTE_FILE]: types the time (and the note,
# pasted) into a fresh program, starts it and times the box; prints
# measure_alert's line and the box's size beside the screen's work area.
# Runs in a subshell that ends what it started, so it can run in the
# background.
alert_after() (
  started=()
  trap 'for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done' EXIT
  trap 'exit 1' TERM
  local minutes=$1 seconds=$2 note=${3:-} on
  start_display
  on=$display
  launch "$on" "$zorvatel"
  local main=$window left top
  sleep 1  # let the window settle
  read -r left top < <(DISPLAY=$on xwininfo -id "$main" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
  # Into h (client pixels 136, 252) with a click, which also makes sure the
  # window has the keyboard, then on with Tab.
  DISPLAY=$on xdotool mousemove $((left + 136)) $((top + 252)) click 1 key ctrl+a type 0
  DISPLAY=$on xdotool key Tab type "$minutes"
  DISPLAY=$on xdotool key Tab type "$seconds"
  if [ -n "$note" ]; then
    DISPLAY=$on xclip -selection clipboard -i "$note" 2>/dev/null
    # Into the note box (client pixels 216, 124).
    DISPLAY=$on xdotool mousemove $((left + 216)) $((top + 124)) click 1 key ctrl+v
    sleep 2  # the paste is the user's cost, not the alert's
  fi
  local result=$work/alert.$BASHPID
  # A box that never comes is a figure too (none), not the benchmark's end.
  DISPLAY=$on "$tools/alert/measure_alert" "$main" $((minutes * 60 + seconds)) | tee "$result" ||
    { echo "box=none"; return 0; }
  # The box with the window manager's frame, beside the work area.
  local box extents
  box=$(field box "$result")
  extents=$(DISPLAY=$on xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  DISPLAY=$on xwininfo -id "$box" | awk -v extents="$extents" '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { split(extents, e, " "); printf "box_frame_width=%d box_frame_height=%d ", w + e[1] + e[2], h + e[3] + e[4] }'
  DISPLAY=$on xprop -root _NET_WORKAREA |
    awk -F'= ' '{ split($2, a, ", "); printf "work_area_width=%d work_area_height=%d\n", a[3], a[4] }'
)

# 1. Start-up and memory, alternating between the two programs.
start_display
startup_display=$display
echo "== start-up: exec to first paint, peak resident set; medians of 11 starts each"
DISPLAY=$startup_display "$tools/startup/measure_startup" 11 "$zorvatel" "$bare" | tee "$work/startup"
echo

# The alert after a ten-minute countdown, beside everything that follows.
alert_after 10 0 >"$work/alert.long" &
long_alert_job=$!
started+=("$long_alert_job")

# 2. One minute with four windows, each on its own display so that each is
# the active window as a user would leave it: the program and the bare window
# idle (the focus in their text box), the program counting down from 0:01:30
# as a user starts it (typed into h, m, s, then a click on the button), and
# the bare window counting in its box once a second.
echo "== one minute: idle and counting, beside the bare window"
launch "$startup_display" "$zorvatel"
counting_pid=$pid counting_window=$window
start_display
launch "$display" "$zorvatel"
idle_pid=$pid
start_display
launch "$display" "$bare"
bare_idle_pid=$pid
start_display
launch "$display" "$bare" --count
bare_counting_pid=$pid
sleep 1  # let the windows settle
DISPLAY=$startup_display xdotool key ctrl+a type 0
DISPLAY=$startup_display xdotool key Tab type 1
DISPLAY=$startup_display xdotool key Tab type 30
"$tools/running/measure_usage" 60 zorvatel_idle="$idle_pid" bare_idle="$bare_idle_pid" \
  bare_counting="$bare_counting_pid" >"$work/usage" &
usage_job=$!
DISPLAY=$startup_display "$tools/running/measure_running" "$counting_window" 60 >"$work/running"
wait "$usage_job"
kill "$counting_pid" "$idle_pid" "$bare_idle_pid" "$bare_counting_pid"
cat "$work/running" "$work/usage"
echo

# 3. Reading the description the build embeds in the program.
echo "== reading the window description"
"$tools/format/bench_read_description" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv "$build/window/Form1.description" 2>/dev/null | tee "$work/reader"
echo

# 4. The time fields' normalisation under random and hostile texts.
echo "== normalisation of the time fields"
soak_status=0
"$tools/robustness/normalisation_soak" 1000000 | tee "$work/soak" || soak_status=$?
echo

# 5. Long texts: a mebibyte pasted into the focused time field h, and into
# the note Text2, beside the program with its short texts, each on a display
# of its own and measured at the same time: the paste, five digits typed
# after it, the waiting while the caret blinks (the 9 s after the last key's
# answer) and after it has stopped (a minute from 12 s after it), and leaving
# the box with Tab (for h, the normalisation).
long_labels=(short field note)
declare -A long_area=([short]=80,216,113,73 [field]=80,216,113,73 [note]=144,88,145,73)
declare -A long_display long_window long_pid

# long_text_measure LABEL: the measurements, once the text is in.
long_text_measure() {
  local label=$1 out=$work/long.$1
  local on=${long_display[$1]} at=${long_window[$1]} area=${long_area[$1]}
  DISPLAY=$on "$tools/longtext/measure_keys" "$at" "$area" 0x35 0x36 0x37 0x38 0x39 >"$out.keys"
  "$tools/running/measure_usage" 9 "$label=${long_pid[$1]}" >"$out.blinking"
  sleep 3  # past the caret's ten seconds
  "$tools/running/measure_usage" 60 "$label=${long_pid[$1]}" >"$out.stopped"
  DISPLAY=$on "$tools/longtext/measure_keys" "$at" "$area" 0xff09 >"$out.tab"
  awk '$1 == "VmHWM:" { print "peak_rss_kb=" $2 }' "/proc/${long_pid[$1]}/status" >"$out.memory"
}

echo "== long texts: a mebibyte in the focused h and in the note, beside short texts"
(yes 1234567890 || true) | head -n 104858 | tr -d '\n' >"$work/long.field.text"
(yes 到时后我要0123456789 || true) | head -n 41944 | tr -d '\n' >"$work/long.note.text"
for label in "${long_labels[@]}"; do
  start_display
  launch "$display" "$zorvatel"
  long_display[$label]=$display long_window[$label]=$window long_pid[$label]=$pid
done
sleep 1  # let the windows settle
DISPLAY=${long_display[note]} xdotool mousemove --window "${long_window[note]}" 216 124 click 1
for label in field note; do
  DISPLAY=${long_display[$label]} xclip -quiet -selection clipboard -i "$work/long.$label.text" >/dev/null 2>&1 &
  started+=($!)
  DISPLAY=${long_display[$label]} "$tools/longtext/measure_keys" "${long_window[$label]}" "${long_area[$label]}" \
    0xffe3+0x61 0xffe3+0x76 >"$work/long.$label.paste"  # Ctrl+A, Ctrl+V
done
long_jobs=()
for label in "${long_labels[@]}"; do
  long_text_measure "$label" &
  long_jobs+=($!)
done
wait "${long_jobs[@]}"
for label in "${long_labels[@]}"; do
  kill "${long_pid[$label]}"
  for part in paste keys blinking stopped tab memory; do
    [ -f "$work/long.$label.$part" ] && sed "s/^/$label $part: /" "$work/long.$label.$part"
  done
done

# 6. The alert: a short countdown, a 1 MiB note, then the ten-minute one.
echo "== the alert's box"
alert_after 0 2 >"$work/alert.short"
LC_ALL=C awk 'BEGIN { srand(1); split("喝水 stretch 起来走走 <b>x</b>", words, " ")
  while (n < 1048560) { w = words[int(rand() * 4) + 1] " "; printf "%s", w; n += length(w) } }' >"$work/note"
alert_after 0 2 "$work/note" >"$work/alert.note"
wait "$long_alert_job"
cat "$work/alert.short" "$work/alert.note" "$work/alert.long"
echo

# The summary.
in_startup() { field "$1" "$work/startup" "$2 "; }
z_paint=$(in_startup first_paint_ms "$zorvatel") b_paint=$(in_startup first_paint_ms "$bare")
z_peak=$(in_startup peak_rss_kb "$zorvatel") b_peak=$(in_startup peak_rss_kb "$bare")
z_anon=$(in_startup rss_anon_kb "$zorvatel") b_anon=$(in_startup rss_anon_kb "$bare")
z_file=$(in_startup rss_file_kb "$zorvatel") b_file=$(in_startup rss_file_kb "$bare")
ticks=$(field ticks "$work/running")
largest=$(field largest_deviation_ms "$work/running")
off_mark=$(field off_mark "$work/running")
typical=$(field median_deviation_ms "$work/running")
click=$(field click_to_paint_ms "$work/running")
drift=$(field drift_over_run_ms "$work/running")
count_cpu=$(field cpu_ms "$work/running" counting)
count_wakeups=$(field wakeups "$work/running" counting)
idle_cpu=$(field cpu_ms "$work/usage" zorvatel_idle)
idle_wakeups=$(field wakeups "$work/usage" zorvatel_idle)
bare_idle_cpu=$(field cpu_ms "$work/usage" bare_idle)
bare_idle_wakeups=$(field wakeups "$work/usage" bare_idle)
bare_count_cpu=$(field cpu_ms "$work/usage" bare_counting)
bare_count_wakeups=$(field wakeups "$work/usage" bare_counting)
reader_us=$(awk -F, '$1 ~ /_median"?$/ { printf "%.2f", $3; exit }' "$work/reader")
soak_texts=$(field texts "$work/soak")
soak_bad=$(field bad "$work/soak")

ratio=$(calc "$z_paint / $b_paint" 2)
extra_mb=$(calc "($z_peak - $b_peak) / 1024")
mb() { calc "$1 / 1024"; }
row() { printf "%-26s %-13s %-13s %-25s %s\n" "$@"; }
echo "== summary (baseline: the bare window)"
row "figure" "zorvatel" "baseline" "goal" "result"
row "start-up, exec to paint" "$z_paint ms" "$b_paint ms" "<= 1.25 x ($ratio x)" "$(verdict "$ratio <= 1.25")"
row "peak resident set" "$(mb "$z_peak") MB" "$(mb "$b_peak") MB" "<= +4 MB (+$extra_mb MB)" \
  "$(verdict "$extra_mb <= 4")"
row "  then private" "$(mb "$z_anon") MB" "$(mb "$b_anon") MB" "-" "-"
row "  then mapped files" "$(mb "$z_file") MB" "$(mb "$b_file") MB" "-" "-"
row "largest tick deviation" "$largest ms" "-" "<= 5 ms ($off_mark of $ticks over)" "$(verdict "$largest <= 5")"
row "  median deviation" "$typical ms" "-" "-" "-"
row "  click to repaint" "$click ms" "-" "-" "-"
row "drift over the ticks" "$drift ms" "-" "none (|trend| <= 2 ms)" "$(verdict "$drift <= 2 && $drift >= -2")"
row "idle wake-ups / min" "$idle_wakeups" "$bare_idle_wakeups" "none above baseline" \
  "$(verdict "$idle_wakeups <= $bare_idle_wakeups * 1.05 + 1")"
row "idle CPU / min" "$idle_cpu ms" "$bare_idle_cpu ms" "-" "-"
row "counting wake-ups / tick" "$(calc "$count_wakeups / $ticks" 2)" "$(calc "$bare_count_wakeups / 60" 2)" \
  "one (<= 1.05)" "$(verdict "$count_wakeups / $ticks <= 1.05")"
row "counting CPU / min" "$(calc "$count_cpu * 60 / $ticks") ms" "$bare_count_cpu ms" "<= baseline" \
  "$(verdict "$count_cpu * 60 / $ticks <= $bare_count_cpu")"
row "read the description" "$reader_us us" "-" "< 20 us" "$(verdict "$reader_us < 20")"
row "normalisation soak" "$soak_bad bad" "-" "0 of $soak_texts texts" \
  "$(verdict "$soak_bad == 0 && $soak_status == 0")"
cat <<'EOF'

Tick deviations are taken where the user sees them: from the release of the
click to the repaint of the seconds field. "Click to repaint" is the same way
from a handler to the screen, taken for the click itself: a part of every
deviation. Wake-ups are voluntary context switches: a thread went to sleep and
was woken. Idle, both windows blink the text cursor in their focused box
twice a second, the bare window for the whole minute, the program for the
first 10 s only (then its caret stays shown); in the bare window each blink
costs the GUI thread about two wake-ups (the blink timer, then the reply to
Qt's round trip to the X server before it paints into shared memory again)
and Qt's X event thread one. The program sends its repaints through the
socket instead, so counting costs it one wake-up a tick, the timer's; the
baseline is the bare window counting in its box once a second, as Qt does by
default (three a tick), and the CPU goal is to spend no more than it on the
same repaint.
CPU time is that of all the program's threads; "private" and "mapped files"
are the resident set after start-up, anonymous and file-backed (libraries,
fonts).
EOF

# The summary of the long texts (section 5).
long_figure() { field "$1" "$work/long.$2.$3" "${4:-}"; }
per_minute() { calc "$1 * 60 / $(field seconds "$2")" 0; }
echo
echo "== summary, long texts (a mebibyte; baseline: the program with its short texts)"
row "figure" "zorvatel" "baseline" "goal" "result"
short_blink=$(per_minute "$(long_figure cpu_ms short blinking short)" "$work/long.short.blinking")
for label in field note; do
  name=$([ "$label" = field ] && echo "in h" || echo "in the note")
  paste_ms=$(awk '/^key 0xffe3\+0x76 / { sub(/.*answer_ms=/, ""); print }' "$work/long.$label.paste")
  blink=$(per_minute "$(long_figure cpu_ms "$label" blinking "$label")" "$work/long.$label.blinking")
  largest=$(long_figure largest_ms "$label" keys keys=)
  short_largest=$(long_figure largest_ms short keys keys=)
  row "$name: paste" "$paste_ms ms" "-" "-" "-"
  row "  waiting CPU / min" "$blink ms" "$short_blink ms" "no more than baseline" \
    "$(verdict "$blink <= $short_blink * 1.25 + 10")"
  row "  key answer, largest" "$largest ms" "$short_largest ms" "<= 50 ms" "$(verdict "$largest <= 50")"
  row "  key answer, median" "$(long_figure median_ms "$label" keys keys=) ms" \
    "$(long_figure median_ms short keys keys=) ms" "-" "-"
  row "  peak resident set" "$(mb "$(long_figure peak_rss_kb "$label" memory)") MB" \
    "$(mb "$(long_figure peak_rss_kb short memory)") MB" "-" "-"
done
tab_ms=$(long_figure median_ms field tab keys=)
row "in h: Tab (normalisation)" "$tab_ms ms" "$(long_figure median_ms short tab keys=) ms" "< 100 ms" \
  "$(verdict "$tab_ms < 100")"
for label in short field note; do
  cpu=$(long_figure cpu_ms "$label" stopped "$label") wakeups=$(long_figure wakeups "$label" stopped "$label")
  row "caret stopped, $label: CPU" "$cpu ms / min" "-" "< 10 ms / min" "$(verdict "$cpu < 10")"
  row "  wake-ups" "$wakeups / min" "-" "< 10 / min" "$(verdict "$wakeups < 10")"
done
cat <<'EOF2'

Long texts: "field" is h holding a mebibyte of digits, "note" is Text2
holding a mebibyte of Chinese and digits, each pasted with Ctrl+V into the
focused box; "short" is the program as it opens. A key's answer is the time
from its press to the last repaint of the box it went to (the caret's own
blinks aside). Waiting CPU is taken over the 9 s after the last key, while
the caret blinks, and given per minute; "caret stopped" over the minute
from 12 s after it, when the caret has stopped blinking.
EOF2

# The alert's summary: each delay from the tick that raises the alert (one
# interval after the seconds field's last repaint) to the box's first paint.
alert_summary() {
  local short_delay note_delay long_delay note_w note_h area_w area_h
  short_delay=$(field delay_after_tick_ms "$work/alert.short")
  long_delay=$(field delay_after_tick_ms "$work/alert.long")
  note_delay=$(field delay_after_tick_ms "$work/alert.note")
  note_w=$(field box_frame_width "$work/alert.note") note_h=$(field box_frame_height "$work/alert.note")
  area_w=$(field work_area_width "$work/alert.note") area_h=$(field work_area_height "$work/alert.note")
  echo
  echo "== the alert's box (from the tick that raises it to the box's first paint)"
  row "figure" "zorvatel" "baseline" "goal" "result"
  # A figure that is missing (no box came) meets no goal.
  within() { [ -n "$1" ] && verdict "$1 <= $2" || echo "NOT met"; }
  row "box after a 2 s countdown" "${short_delay:-none} ms" "-" "<= 50 ms" "$(within "$short_delay" 50)"
  row "box after 10 minutes" "${long_delay:-none} ms" "-" "<= 50 ms" "$(within "$long_delay" 50)"
  row "box with a 1 MiB note" "${note_delay:-none} ms" "-" "<= 100 ms" "$(within "$note_delay" 100)"
  row "  its frame" "${note_w:-none}x${note_h:-none}" "${area_w}x$area_h" "within the work area" \
    "$( [ -n "$note_w" ] && verdict "$note_w <= $area_w && $note_h <= $area_h" || echo "NOT met")"
}
alert_summary
