#!/usr/bin/env bash
# Whole-process start-up of the designer: from exec to the main window shown
# (--quit-after-show), the median of RUNS runs. Needs a display; without one
# it runs itself under xvfb-run.
#   bench/bench_startup.sh [path/to/pavex-designer] [runs]
set -euo pipefail
EXE=${1:-build/src/app/pavex-designer}
RUNS=${2:-15}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$EXE" "$RUNS"
fi
"$EXE" --quit-after-show >/dev/null 2>&1 # warm the file cache
times=()
for _ in $(seq "$RUNS"); do
  start=$(date +%s%N)
  "$EXE" --quit-after-show >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((RUNS + 1) / 2))p")
echo "start-up to shown main window: median ${median} ms over ${RUNS} runs" \
  "(min $(echo "$sorted" | head -1), max $(echo "$sorted" | tail -1))"
