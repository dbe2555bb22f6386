#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every one, times the headless runner's process from
# its start to its first frame (bench/process-start.py), and writes a table of each result
# against its budget and its share of the 41.7 ms frame (24 frames a second).
#
#   scripts/run-benches.sh [BUILD_DIR] [TABLE_FILE]
#
# BUILD_DIR defaults to build-bench, TABLE_FILE to BUILD_DIR/bench-results.md; JOBS sets
# the build's parallel jobs (default 4). A row over its budget is marked OVER; the exit
# status is 0 either way, since timings on a shared machine are only indications.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
table=${2:-$build/bench-results.md}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIPORAKKA_BENCH=ON -DPIPORAKKA_TESTS=OFF >/dev/null
ninja -C "$build" -j "${JOBS:-4}"

results=()
for bench in "$build"/bench/*_bench; do
  json="$build/$(basename "$bench").json"
  echo "== $(basename "$bench")"
  "$bench" --benchmark_out="$json" --benchmark_out_format=json
  results+=("$json")
done

echo "== process start to first frame (headless runner, median of 7 runs)"
start_ms=$(python3 bench/process-start.py "$build/app/runner/piporakka-run" 7 | head -n 1)
echo "$start_ms ms"

START_MS=$start_ms python3 - "$table" "${results[@]}" <<'PY'
import json, os, sys

FRAME_S = 1 / 24
# Budgets in seconds, by benchmark family (the name up to the first '/').
BUDGETS = {
    "BM_Step": 40e-6,
    "BM_Render": 4e-3,
    "BM_RenderFrame": 4e-3,
    "BM_RenderFrameAllMoving": 4e-3,
    "BM_BonusRunBuild": 0.3,
    "BM_StartToTitle": 0.5,
    "BM_FlushAfterClear": 2e-3,
}
UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def show(seconds):
    if seconds >= 0.1: return f"{seconds:.3f} s"
    if seconds >= 1e-3: return f"{seconds * 1e3:.3f} ms"
    return f"{seconds * 1e6:.1f} µs"

rows = ["| benchmark | time | share of the 41.7 ms frame | budget | within |", "|---|---|---|---|---|"]
over = 0
for path in sys.argv[2:]:
    with open(path) as f:
        doc = json.load(f)
    for b in doc["benchmarks"]:
        name = b["name"].replace("/manual_time", "")
        if b.get("error_occurred"):
            rows.append(f"| {name} | skipped: {b.get('error_message', '')} | | | |")
            continue
        seconds = b["real_time"] * UNIT[b.get("time_unit", "ns")]
        budget = BUDGETS.get(name.split("/")[0])
        within = "" if budget is None else ("yes" if seconds <= budget else "OVER")
        over += within == "OVER"
        rows.append(f"| {name} | {show(seconds)} | {100 * seconds / FRAME_S:.2f} % | "
                    f"{'' if budget is None else show(budget)} | {within} |")
start = float(os.environ["START_MS"]) / 1000
start_budget = 0.1
over += start > start_budget
rows.append(f"| process start to first frame (runner) | {show(start)} | {100 * start / FRAME_S:.2f} % | "
            f"{show(start_budget)} | {'yes' if start <= start_budget else 'OVER'} |")
text = "\n".join(rows) + "\n"
with open(sys.argv[1], "w") as f:
    f.write(text)
print(text)
print(f"{over} over budget; table written to {sys.argv[1]}")
PY
