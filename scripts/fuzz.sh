#!/usr/bin/env bash
# Runs one fuzz target (after a build) for as long as asked, over its committed seeds:
#   bash scripts/fuzz.sh action_sequence_fuzz 600   # seconds; further libFuzzer flags may follow
# What it finds stays in build/fuzz; a crashing input is written there as crash-*.
# The targets live in core/fuzz/, host/fuzz/ and server/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"which target? e.g. dataset_text_fuzz"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))

binary=$(find build/fuzz -type f -name "$target" -perm -u+x | head -n1)
seeds=$(find core/fuzz/corpus host/fuzz/corpus server/fuzz/corpus -maxdepth 1 -type d -name "$target" | head -n1)
[[ -n "$binary" && -n "$seeds" ]] || { echo "no built target or seeds named $target" >&2; exit 2; }
found="build/fuzz/found/$target"
mkdir -p "$found"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ "$@" "$found" "$seeds"
