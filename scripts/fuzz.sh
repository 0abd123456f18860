#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs
# each one: first over its stored regression cases, then fuzzing from its seed corpus.
#
#     scripts/fuzz.sh [seconds-per-target] [target...]     default 20, every target
#
# New inputs found while fuzzing go to build/fuzz/corpus/<target>/, so the seeds in
# fuzz/corpus/ stay as they are; a failing input is kept in build/fuzz/artifacts/<target>/.
# A target with a dictionary of its format's tokens (fuzz/<target>.dict) is run with it.
# JOBS sets the build's parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_parse_number fuzz_general_format fuzz_key_filter fuzz_pick_nominal
    fuzz_design_check fuzz_project_reader fuzz_input_stage)
fi

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${JOBS:-$(nproc)}"

build=build/fuzz
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
failed=()
for target in "${targets[@]}"; do
  program="$build/fuzz/$target"
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/artifacts/$target.log"
  mkdir -p "$corpus" "$artifacts"
  regressions=(fuzz/regressions/"$target"/*)
  printf '== %-20s ' "$target"
  if [ -e "${regressions[0]}" ] && ! "$program" "${regressions[@]}" >"$log" 2>&1; then
    echo "FAILED on a stored regression case"
    tail -n 40 "$log"
    failed+=("$target")
    continue
  fi
  dictionary=()
  if [ -f "fuzz/$target.dict" ]; then
    dictionary=(-dict="fuzz/$target.dict")
  fi
  if "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dictionary[@]}" \
       -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "ok: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds} s"
  else
    echo "FAILED"
    grep -A3 -m1 'PROPERTY FAILED\|ERROR:' "$log" || true
    tail -n 40 "$log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failing targets: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
