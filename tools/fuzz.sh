#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (preset fuzz: clang, AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds, or only the targets named:
#   tools/fuzz.sh 20                          every target, 20 seconds each (CI)
#   tools/fuzz.sh 300 saved_team_fuzz         one target for five minutes
# Each target runs on a copy of its seeds (fuzz/corpus/<target>/) in a scratch folder, so the
# repository is never written. Prints each target's executions; exits 1 if any target crashed,
# keeping the crashing input and the fuzzer's log in build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: tools/fuzz.sh SECONDS [TARGET...]   (targets: fuzz/*_fuzz.cpp without .cpp)" >&2
  exit 2
}
[ $# -ge 1 ] || usage
case $1 in
  -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  '' | *[!0-9]* | 0) usage ;;
esac
seconds=$1
shift

mapfile -t known < <(find fuzz -maxdepth 1 -name '*_fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
if [ $# -gt 0 ]; then
  targets=("$@")
  for t in "${targets[@]}"; do
    if [ ! -f "fuzz/$t.cpp" ]; then
      echo "fuzz: no target '$t' (known: ${known[*]})" >&2
      exit 2
    fi
  done
else
  targets=("${known[@]}")
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in fuzz/" >&2
  exit 2
fi

tools/bootstrap.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The longest input each target is given: a little more than the text it reads ever holds.
# A target not listed gets twice its largest seed, at least 4 KiB.
max_len_of() {
  case $1 in
    saved_team_fuzz) echo 2048 ;;     # a team of 15 units is about 750 bytes
    stored_values_fuzz) echo 512 ;;   # a few short stored texts and integers
    command_line_fuzz) echo 256 ;;    # a few command lines
    launch_options_fuzz) echo 256 ;;  # a few program arguments
    *)
      local largest
      largest=$(find "fuzz/corpus/$1" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -1)
      largest=$((2 * ${largest:-0}))
      echo $((largest > 4096 ? largest : 4096))
      ;;
  esac
}

# Options of one target. The command line target keeps one session across inputs, so the
# fuzzer's leak check after every input that allocates (the session rebuilt) would cost more
# than the input; leaks are still reported when the run ends. Its many coverage features make
# the entropic schedule the slowest part of the fuzzer, so it runs without it.
options_of() {
  case $1 in
    command_line_fuzz) echo "-detect_leaks=0 -entropic=0" ;;
    *) echo "" ;;
  esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
crashes=build/fuzz/crashes
status=0
summary=()
for t in "${targets[@]}"; do
  binary=build/fuzz/fuzz/$t
  if [ ! -x "$binary" ]; then
    echo "fuzz: $t was not built at $binary" >&2
    exit 1
  fi
  work=$scratch/$t
  mkdir -p "$work/corpus" "$work/artifacts"
  [ -d "fuzz/corpus/$t" ] && cp -R "fuzz/corpus/$t/." "$work/corpus/"
  max_len=$(max_len_of "$t")
  read -r -a options <<<"$(options_of "$t")"
  echo "fuzz: $t for ${seconds} s, inputs up to $max_len bytes, $(find "$work/corpus" -type f | wc -l) seeds"
  rc=0
  # A hung input fails on its own (-timeout); the outer limit only guards against the fuzzer itself.
  timeout $((seconds + 300)) "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${options[@]}" "$work/corpus" \
    >"$work/log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)
  found=$(find "$work/artifacts" -type f | wc -l)
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    rm -rf "${crashes:?}/$t"
    mkdir -p "$crashes/$t"
    cp "$work/log" "$crashes/$t/fuzzer.log"
    [ "$found" -eq 0 ] || cp "$work/artifacts/"* "$crashes/$t/"
    line="$t: CRASHED after ${runs:-?} executions (exit $rc); input and log in $crashes/$t/"
    echo "fuzz: $line"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz: broken rule|.*runtime error)' "$work/log" | head -5 | sed 's/^/  /' || true
    for input in "$crashes/$t"/*; do
      [ "$(basename "$input")" = fuzzer.log ] || echo "  replay: $binary $input"
    done
  else
    line="$t: ${runs:-?} executions, ${rate:-?} a second, no crash"
    echo "fuzz: $line"
  fi
  summary+=("$line")
done

echo "fuzz: summary"
printf '  %s\n' "${summary[@]}"
exit $status
