#!/usr/bin/env bash
# Resident memory of the game in its window: on the map and in a level, each with a fresh data
# folder, read from /proc/PID/status (VmRSS, and the peak VmHWM) after the game has run a while.
# Needs a display (xvfb-run -a on a server).
#   xvfb-run -a bench/window_memory.sh build/release/sugarfall [seconds] [level]
set -euo pipefail
game="${1:?usage: window_memory.sh <sugarfall> [seconds] [level]}"
seconds="${2:-6}"
level="${3:-25}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"  # no sound card on a server
measure() {
  local where="$1"
  shift
  local folder
  folder="$(mktemp -d /tmp/sugarfall-memory-XXXXXX)"
  # A returning player: the terms were accepted, so the game goes on to the map.
  echo '{"termsAccepted": true, "choices": {}}' >"$folder/consent.json"
  "$game" --data-dir "$folder" --seed 1 "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$seconds"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "window_memory: the game ended before it was measured ($where)" >&2
    rm -rf "$folder"
    return 1
  fi
  local rss hwm
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
  hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$folder"
  awk -v where="$where" -v rss="$rss" -v hwm="$hwm" \
    'BEGIN { printf "%s: resident %.1f MB, peak %.1f MB\n", where, rss / 1024, hwm / 1024 }'
}
measure map --skip-intro
measure "level $level" --skip-intro --level "$level"
