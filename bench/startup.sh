#!/usr/bin/env bash
# Runs the start-up benchmark N times (default 10) and prints each run and the medians, in
# milliseconds from just before the process starts. Needs a display (xvfb-run -a on a server).
#   xvfb-run -a bench/startup.sh build/bench/bench/startup_bench 20
set -euo pipefail
bench="${1:?usage: startup.sh <startup_bench> [runs]}"
runs="${2:-10}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"  # no sound card on a server
results=()
for ((k = 0; k < runs; k++)); do
  line="$(SUGARFALL_LAUNCH_NS="$(date +%s%N)" "$bench")"
  echo "$line"
  results+=("$line")
done
printf '%s\n' "${results[@]}" | awk '
  { main[NR] = $2; first[NR] = $4; drawn[NR] = $6; map[NR] = $8 }
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END { printf "median of %d runs: main %.1f ms, first frame %.1f ms, map drawn %.1f ms, interactive map %.1f ms\n", NR, median(main, NR), median(first, NR), median(drawn, NR), median(map, NR) }'
