#!/usr/bin/env bash
# ./play's headless part: the runner on the built-in demo script with a save folder of its
# own, made afresh on every run, so that the demo starts as on a new device each time and
# never reads or changes the player's save. Usage: play-demo.sh RUNNER OUT_DIR
# (frames in OUT_DIR/shots, the trace in OUT_DIR/demo-trace.jsonl).
set -euo pipefail
runner=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$out/shots" "$out/demo-data"
mkdir -p "$out/shots" "$out/demo-data"
exec "$runner" --data "$out/demo-data" --shots "$out/shots" --trace "$out/demo-trace.jsonl" "$root/assets/demo.play"
