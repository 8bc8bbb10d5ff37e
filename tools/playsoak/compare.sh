#!/usr/bin/env bash
# Plays the play soak's first COUNT generated stages (a third of them drawn on
# the DirectDraw face, a third on the Direct3D face, the rest with no drawing)
# with two builds of playsoak side by side and fails when any stage's
# per-frame play-state hashes differ.
#
# usage: tools/playsoak/compare.sh PLAYSOAK_A PLAYSOAK_B [COUNT (40) [DEMO_DIR (build/demo)]]
set -euo pipefail
a=$1 b=$2 count=${3:-40}
demo=${4:-$(cd "$(dirname "$0")/../.." && pwd)/build/demo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
third=$((count / 3))
first=1
for face in dd d3d none; do
    n=$third
    [ "$face" = none ] && n=$((count - 2 * third))
    "$a" "$demo" "$first" "$n" "$face" >>"$work/a" &
    "$b" "$demo" "$first" "$n" "$face" >>"$work/b"
    wait $!
    first=$((first + n))
done
if ! diff "$work/a" "$work/b" >"$work/diff"; then
    echo "play soak: the builds' play-state hashes differ (seed, frames, digest):"
    cat "$work/diff"
    exit 1
fi
echo "play soak: $(wc -l <"$work/a") stages give the same play-state hashes in both builds"
