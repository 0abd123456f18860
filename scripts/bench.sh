#!/usr/bin/env bash
# Builds the benchmark configuration and prints every figure: the per-call cost of our
# routines, the design check, one whole calculation in the main window, the program's
# start-up time and peak memory side by side with an empty Qt window (the floor), with the
# ratios, and the first F3 timed from outside, up to the painted design check window.
#
#     scripts/bench.sh [runs]      runs: start-ups of each program and first F3s, default 20
#                                  (median taken)
#
# Targets (reported, never enforced): calculation < 1 ms, PickNominal < 100 ns, the whole design
# check < 1 ms and its E192 two-resistor search < 0.5 ms, start-up <= 1.2 x the floor's, peak
# memory <= 1.15 x the floor's, the first F3 shows the painted check window within 100 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"

scripts/install-deps.sh
# Only the benchmarks need these.
extras=()
for package in libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev xvfb; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    extras+=("$package")
done
if [ ${#extras[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${extras[@]}"
fi

cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"

build=build/bench
# The reference system: Russian locale, decimal comma. Qt reads the locale from the
# environment itself; the shell need not have it generated.
ru=(env LC_ALL=ru_RU.UTF-8)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# Five repetitions of each benchmark, reported by their median: the machine may be shared.
repeat=(--benchmark_repetitions=5 --benchmark_display_aggregates_only=true)
medians() { grep -E '^(Load Average|Benchmark|-+$)|_median'; }

echo
echo "== Number texts and formulas, per call"
"${ru[@]}" "$build/bench/bench_arith" --benchmark_min_time=0.2 "${repeat[@]}" | medians
echo
echo "== Series and power-rating libraries, per call (target PickNominal < 100 ns)"
"${ru[@]}" "$build/bench/bench_libs" --benchmark_min_time=0.2 "${repeat[@]}" | medians
echo
echo "== Design check (targets: whole check < 1 ms, E192 two-resistor search < 0.5 ms)"
"${ru[@]}" "$build/bench/bench_design" --benchmark_min_time=0.2 "${repeat[@]}" | medians
echo
echo "== One calculation in the main window, offscreen (target < 1 ms)"
"${ru[@]}" "$build/bench/bench_calculation" --benchmark_min_time=0.5 "${repeat[@]}" | medians
echo
echo "== The first F3 in-process, offscreen: the check window built, placed and painted"
# The offscreen platform warns at every raise() of the window; nothing else is said there.
"${ru[@]}" QT_LOGGING_RULES="default.warning=false" "$build/bench/bench_check_placement" \
  --benchmark_min_time=0.3 "${repeat[@]}" | medians

# Start-up and memory on an X server of our own, without a window manager.
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

probe="$build/bench/startup_probe"
program="$build/stage/Trinor"
floor="$build/bench/floor/trinor_floor"
measure() {  # name command...: one start-up, appended to $work/<name>
  local name=$1
  shift
  "${ru[@]}" "$probe" "$@" >>"$work/$name" 2>>"$work/$name.log"
}
median() {  # file column
  sort -n -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}

echo
echo "== Start-up to the mapped window and peak memory, $runs runs each, interleaved"
# Warm the file cache and the font caches first; those runs are not counted.
for _ in 1 2; do
  measure warmup "$program"
  measure warmup "$floor"
  measure warmup "$floor" --text
done
for _ in $(seq 1 "$runs"); do
  measure program "$program"
  measure floor "$floor"
  measure floortext "$floor" --text
done

printf '%-34s %12s %14s\n' "" "start-up, ms" "peak RSS, KiB"
for name in program floor floortext; do
  case $name in
    program) label="Trinor" ;;
    floor) label="floor (empty QMainWindow)" ;;
    floortext) label="floor with a menu and a label" ;;
  esac
  printf '%-34s %12s %14s\n' "$label" "$(median "$work/$name" 1)" "$(median "$work/$name" 2)"
done
awk -v pt="$(median "$work/program" 1)" -v pm="$(median "$work/program" 2)" \
    -v ft="$(median "$work/floor" 1)" -v fm="$(median "$work/floor" 2)" \
    -v tt="$(median "$work/floortext" 1)" -v tm="$(median "$work/floortext" 2)" 'BEGIN {
  printf "\nTrinor / floor:                 start-up %.2f x (target 1.20), memory %.2f x (target 1.15)\n", pt/ft, pm/fm
  printf "Trinor / floor with text:       start-up %.2f x,               memory %.2f x\n", pt/tt, pm/tm
}'

# The first F3 after start, from outside: the probe gives the main window the keyboard,
# presses F3 through XTEST and waits for the program's next window to be mapped and then
# drawn whole (the server's damage reports). Each run is a fresh start; the settings are
# empty, so the check goes beside the main window.
echo
echo "== The first F3 after start: key press to the mapped and to the painted check window, $runs runs"
mkdir -p "$work/config"
for _ in $(seq 1 "$runs"); do
  XDG_CONFIG_HOME="$work/config" measure f3 --key F3 "$program"
done
printf '%-34s %12s %14s\n' "" "mapped, ms" "painted, ms"
printf '%-34s %12s %14s\n' "F3 (target: painted < 100 ms)" "$(median "$work/f3" 3)" "$(median "$work/f3" 4)"
