#!/usr/bin/env bash
# Plays the play soak's first COUNT generated stages (half of them drawn on the
# DirectDraw face, half on the Direct3D face) with two builds of playsoak side
# by side and fails when any stage's per-frame play-state hashes differ.
#
# usage: tools/playsoak/compare.sh PLAYSOAK_A PLAYSOAK_B [COUNT (40) [DEMO_DIR (build/demo)]]
set -euo pipefail
a=$1 b=$2 count=${3:-40}
demo=${4:-$(cd "$(dirname "$0")/../.." && pwd)/build/demo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
half=$((count / 2))
"$a" "$demo" 1 "$half" >"$work/a.dd" &
"$b" "$demo" 1 "$half" >"$work/b.dd"
wait $!
"$a" "$demo" $((half + 1)) $((count - half)) d3d >"$work/a.d3d" &
"$b" "$demo" $((half + 1)) $((count - half)) d3d >"$work/b.d3d"
wait $!
cat "$work/a.dd" "$work/a.d3d" >"$work/a"
cat "$work/b.dd" "$work/b.d3d" >"$work/b"
if ! diff "$work/a" "$work/b" >"$work/diff"; then
    echo "play soak: the builds' play-state hashes differ (seed, frames, digest):"
    cat "$work/diff"
    exit 1
fi
echo "play soak: $(wc -l <"$work/a") stages give the same play-state hashes in both builds"
