#!/usr/bin/env python3
"""Times the headless runner as a whole process, from its start to its first frame.

    python3 bench/process-start.py [RUNNER] [RUNS]

RUNNER defaults to build-bench/app/runner/piporakka-run, RUNS to 7. Each run starts the
runner on a fresh save of its own with a script of one tick (`wait 1`) and ends with the
process; the median wall time is printed in milliseconds, then each run's. What it covers:
loading the program and its libraries, the library's outline, the sound table, the
application object's start-up and the splash's first frame.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    runner = sys.argv[1] if len(sys.argv) > 1 else "build-bench/app/runner/piporakka-run"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    if not os.access(runner, os.X_OK):
        sys.exit(f"process-start: {runner} is not an executable runner (build it first)")
    with tempfile.TemporaryDirectory(prefix="piporakka-start-") as work:
        script = os.path.join(work, "one-tick.play")
        with open(script, "w") as f:
            f.write("wait 1\n")
        times = []
        for i in range(runs):
            data = os.path.join(work, f"data{i}")
            began = time.perf_counter()
            done = subprocess.run([runner, "--data", data, script], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
            times.append((time.perf_counter() - began) * 1000)
            if done.returncode != 0:
                sys.exit(f"process-start: the runner failed: {done.stderr.strip()}")
    print(f"{statistics.median(times):.1f}")
    print(" ".join(f"{t:.1f}" for t in times))


if __name__ == "__main__":
    main()
