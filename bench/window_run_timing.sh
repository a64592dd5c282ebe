#!/usr/bin/env bash
# Times a Make of the twelve sample maps in tolvane's window against `tolvane-cli grid` on the
# same maps, rounds alternated (window, command line, window, ...), and prints the ratio of the
# medians. The window is the real program as a user has it, on a virtual X server, driven with
# xdotool: its twelve tick boxes clicked, then Make, and the run taken as done when its last
# target (MAP4-X4.BMP, written last and renamed into place whole) is there. Every target is
# removed before each round, so that each does the same work.
#
# Usage: bench/window_run_timing.sh linux WINDOW CLI [ROUNDS]    the Qt tolvane and tolvane-cli
#        bench/window_run_timing.sh wine WINDOW.exe CLI.exe [ROUNDS]   under Wine, in a fresh prefix
# e.g.   bench/window_run_timing.sh linux build/gridtool/ui/tolvane build/cli/tolvane-cli
#        bench/window_run_timing.sh wine build-win/gridtool/ui/tolvane.exe build-win/cli/tolvane-cli.exe
# ROUNDS (default 3) of each; the window at 96 dpi, where its client area is 318 x 186.
set -euo pipefail
if [[ $# -lt 3 || $# -gt 4 || ($1 != linux && $1 != wine) ]]; then
  echo "usage: $0 linux|wine WINDOW CLI [ROUNDS]" >&2
  exit 2
fi
kind=$1
window=$(realpath "$2")
cli=$(realpath "$3")
rounds=${4:-3}
project=$(cd "$(dirname "$0")/.." && pwd)

if [[ -z ${VARKEL_TIMING_DISPLAY:-} ]]; then
  extra=(xdotool xvfb xauth)
  [[ $kind == wine ]] && extra+=(wine64 fonts-ipafont-gothic)
  "$project/scripts/install-deps" "${extra[@]}"
  # The rest runs on a virtual X server of its own.
  exec xvfb-run -a -s "-screen 0 1024x768x24" env VARKEL_TIMING_DISPLAY=1 "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/window-run-timing.XXXXXX")
maps=$work/maps
program_pid=
wine=$(command -v wine64 || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  if [[ $kind == wine ]]; then "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# How each program is started, and how it names the map folder.
if [[ $kind == wine ]]; then
  export WINEPREFIX=$work/prefix WINEDEBUG=-all
  "$project/scripts/wine-prefix" "$WINEPREFIX"
  # One server for the whole timing, so that no run of the command line pays for its start.
  "$(dirname "$wine")/wineserver" -p
  folder="Z:$(echo "$maps" | tr / '\\')"
  run_cli() { "$wine" "$cli" "$@"; }
  start_window() { "$wine" "$window" "$folder" >/dev/null 2>&1 & program_pid=$!; }
else
  folder=$maps
  run_cli() { "$cli" "$@"; }
  start_window() { QT_QPA_PLATFORM=xcb "$window" "$folder" >/dev/null 2>&1 & program_pid=$!; }
fi

run_cli sample-maps "$folder" -q
remove_targets() { rm -f "$maps"/MAP[0-4]-*; }
now() { date +%s%N; }

start_window
id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Varkel Maker for UO:ML$' | head -n 1)
# The client area's top left: a window framed by Wine has its border around it and its title bar
# above it; a Qt window on a server without a window manager has no frame.
eval "$(xdotool getwindowgeometry --shell "$id")"
border=$(((WIDTH - 318) / 2))
left=$((X + border))
top=$((Y + HEIGHT - 186 - border))
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
sleep 1  # the first show works out which maps are there
# The tick boxes: groups at (4, 80), (4, 124), (160, 80), (160, 124); boxes at 8, 60 and 104
# across, 16 down in their group.
for group in "4 80" "4 124" "160 80" "160 124"; do
  read -r gx gy <<<"$group"
  for box in 8 60 104; do click $((gx + box + 8)) $((gy + 24)); done
done
sleep 0.5

window_times=() cli_times=()
for ((round = 1; round <= rounds; ++round)); do
  remove_targets
  start=$(now)
  click 74 14  # Make
  until [[ -e $maps/MAP4-X4.BMP ]]; do sleep 0.005; done
  window_times+=($(($(now) - start)))
  made=$(ls "$maps" | grep -c '^MAP[0-4]-X[124]\.BMP$' || true)
  if [[ $made != 15 ]]; then
    echo "the window wrote $made of the 15 targets: are its twelve tick boxes ticked?" >&2
    exit 1
  fi
  sleep 0.5  # the run has returned and the window is idle again

  remove_targets
  start=$(now)
  run_cli grid --folder "$folder" -q
  cli_times+=($(($(now) - start)))
  awk -v r="$round" -v w="${window_times[-1]}" -v c="${cli_times[-1]}" \
    'BEGIN { printf "round %d: window %.3f s, tolvane-cli %.3f s\n", r, w / 1e9, c / 1e9 }'
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
window_median=$(median "${window_times[@]}")
cli_median=$(median "${cli_times[@]}")
awk -v w="$window_median" -v c="$cli_median" -v kind="$kind" 'BEGIN {
  printf "%s: window %.3f s, tolvane-cli %.3f s (medians): %.2f times\n", kind, w / 1e9, c / 1e9, w / c }'
