#!/bin/sh
# Start-up to the first shown window, on Qt's offscreen platform: the first demo
# (`Project1 --exit-when-shown`) against a minimal Qt Widgets program with a comparable window and
# a QTranslator loaded (bench/startup/qt_minimal_window.cpp), run alternately RUNS times each
# (default 20) in one run of this script; prints each program's median, mean and minimum wall time
# and the ratio of the medians. Build both first:
#   cmake --preset bench && cmake --build build/bench --target Project1 qt_minimal_window
#   sh bench/startup/run_startup.sh [BUILD_DIR] [RUNS]
# With hyperfine installed it is used instead (same commands, RUNS runs each, 3 warm-ups).
set -eu
build=${1:-build/bench}
runs=${2:-20}
ours="$build/demo/Project1 --exit-when-shown"
theirs="$build/bench/qt_minimal_window"
export QT_QPA_PLATFORM=offscreen
uptime
if command -v hyperfine >/dev/null 2>&1; then
  exec hyperfine -N --warmup 3 --runs "$runs" "$ours" "$theirs"
fi
python3 - "$runs" "$ours" "$theirs" <<'PY'
import shlex, statistics, subprocess, sys, time
runs = int(sys.argv[1])
commands = {"Project1": shlex.split(sys.argv[2]), "minimal Qt": shlex.split(sys.argv[3])}
times = {name: [] for name in commands}
for name, command in commands.items():  # warm-up: the files in the page cache
    for _ in range(3):
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
for _ in range(runs):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        times[name].append((time.perf_counter() - start) * 1000)
for name, values in times.items():
    print(f"{name:11s} median {statistics.median(values):7.1f} ms  mean {statistics.mean(values):7.1f} ms"
          f"  min {min(values):7.1f} ms  ({runs} runs)")
ratio = statistics.median(times["Project1"]) / statistics.median(times["minimal Qt"])
print(f"Project1 / minimal Qt (medians): {ratio:.2f}x")
PY
