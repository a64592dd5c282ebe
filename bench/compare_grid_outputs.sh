#!/usr/bin/env bash
# Runs the grid job of two builds of tolvane-cli on the full set of generated sample maps (every
# map, every scale) for every grid offset, and compares what they write byte for byte.
# Usage: bench/compare_grid_outputs.sh OLD_CLI NEW_CLI [WORK_DIR]
# Each offset's targets are removed once compared, so the disk holds the sample maps and two
# sets of targets at a time (about 200 MB). Exit status 0 when every file is identical.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 OLD_CLI NEW_CLI [WORK_DIR]" >&2
  exit 2
fi
old_cli=$(realpath "$1")
new_cli=$(realpath "$2")
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/compare-grid.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Both builds make the same sample maps; the base maps compared first.
"$old_cli" sample-maps "$work/maps" -q
"$new_cli" sample-maps "$work/maps-new" -q
diff -r -q "$work/maps" "$work/maps-new"
rm -rf "$work/maps-new"

files=0
different=0
for dy in -3 -2 -1 0 1 2 3 4; do
  for dx in -3 -2 -1 0 1 2 3 4; do
    for side in old new; do
      cli=$old_cli
      [[ $side == new ]] && cli=$new_cli
      mkdir "$work/$side"
      "$cli" grid --folder "$work/maps" --out "$work/$side" --dy "$dy" --dx "$dx" -q
    done
    for file in "$work/old"/*; do
      name=$(basename "$file")
      files=$((files + 1))
      if ! cmp -s "$file" "$work/new/$name"; then
        echo "differs: $name at --dy $dy --dx $dx"
        different=$((different + 1))
      fi
    done
    # Nothing written by one side alone.
    if [[ $(ls "$work/old" | wc -l) -ne $(ls "$work/new" | wc -l) ]]; then
      echo "the two sides wrote different sets of files at --dy $dy --dx $dx"
      different=$((different + 1))
    fi
    rm -rf "$work/old" "$work/new"
  done
done

echo "$files files compared over 64 offsets: $((files - different)) identical, $different different"
[[ $different -eq 0 ]]
