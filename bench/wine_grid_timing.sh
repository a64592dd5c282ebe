#!/usr/bin/env bash
# Times the grid job of a Linux tolvane-cli and of a tolvane-cli.exe under Wine on the same
# twelve sample maps, the two taking turns ROUNDS times (default 3), each run writing into a
# fresh --out folder. Prints per run the wall, user and system seconds and the minor page
# faults of the program (GNU time), for Wine also the CPU seconds that its wineserver spent
# meanwhile, then the median of each column; a Wine start alone (--version) is timed beside.
# Usage: WINEPREFIX=PREFIX bench/wine_grid_timing.sh LINUX_CLI WINDOWS_CLI [ROUNDS]
# (PREFIX made by scripts/wine-prefix; wine64 from Debian's wine64 package.)
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: WINEPREFIX=PREFIX $0 LINUX_CLI WINDOWS_CLI [ROUNDS]" >&2
  exit 2
fi
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
rounds=${3:-3}
: "${WINEPREFIX:?a Wine prefix made by scripts/wine-prefix}"
export WINEDEBUG=-all
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver=$(dirname "$wine")/wineserver

work=$(mktemp -d "${TMPDIR:-/tmp}/wine-grid-timing.XXXXXX")
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$linux_cli" sample-maps "$work/maps" -q
windows_maps="Z:$(echo "$work/maps" | tr / '\\')"
windows_out="Z:$(echo "$work/out" | tr / '\\')"
# One wineserver for every run, so that no run pays for starting it.
"$wineserver" -p

# The CPU seconds that this prefix's wineserver has used so far: the server whose folder (its
# working folder) is named after the prefix's device and inode.
server_folder=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
server_seconds() {
  local pid="" candidate
  for candidate in $(pgrep -u "$(id -u)" wineserver); do
    [[ $(readlink "/proc/$candidate/cwd") == */"$server_folder" ]] && pid=$candidate
  done
  [ -n "$pid" ] || { echo 0; return; }
  awk -v hz="$(getconf CLK_TCK)" '{printf "%.2f\n", ($14 + $15) / hz}' "/proc/$pid/stat"
}

# run NAME COMMAND...: one timed run into a fresh out folder; prints "NAME wall user sys faults server".
run() {
  local name=$1 before after
  shift
  rm -rf "$work/out"
  before=$(server_seconds)
  /usr/bin/time -o "$work/time" -f "%e %U %S %R" "$@" >/dev/null
  after=$(server_seconds)
  echo "$name $(cat "$work/time") $(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.2f", a - b}')"
}

linux_grid=("$linux_cli" grid --folder "$work/maps" --out "$work/out" -q)
windows_grid=("$wine" "$windows_cli" grid --folder "$windows_maps" --out "$windows_out" -q)
# A warm-up of each: the maps in the page cache, Wine's files loaded once.
run warm-up "${linux_grid[@]}" >/dev/null
run warm-up "${windows_grid[@]}" >/dev/null

echo "run           wall    user    sys  faults  wineserver"
for ((i = 1; i <= rounds; ++i)); do
  run linux "${linux_grid[@]}"
  run wine "${windows_grid[@]}"
  run wine-start "$wine" "$windows_cli" --version
done | tee "$work/runs" | awk '{printf "%-10s %7.2f %7.2f %6.2f %7d %8.2f\n", $1, $2, $3, $4, $5, $6}'

echo "medians:"
for name in linux wine wine-start; do
  awk -v n="$name" '$1 == n' "$work/runs" | sort -k2 -n | awk -v n="$name" '{w[NR]=$2; u[NR]=$3; s[NR]=$4; f[NR]=$5; v[NR]=$6}
    END {m=int((NR+1)/2); printf "%-10s %7.2f %7.2f %6.2f %7d %8.2f   (wall-sorted middle run)\n", n, w[m], u[m], s[m], f[m], v[m]}'
done
