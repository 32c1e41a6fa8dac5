#!/usr/bin/env bash
# Runs an automation scenario through the headless game and checks every reply against the
# expectations written in the script (docs/automation.md, "Scenario scripts").
#
#   tools/run_scenario.sh ZORBLIN SCRIPT [ZORBLIN OPTIONS...]
#
# The game runs as `ZORBLIN --headless --memory-store --seed 1 --expect --script SCRIPT`; options
# named in the script (a line `# options: --render`) and extra options go to the game (`--store
# PATH` replaces --memory-store, `--seed N` replaces the seed). It runs in a scratch folder that
# is removed afterwards, so files the script writes by relative paths (`screenshot shot.png`)
# land there; give any other path absolute.
# Exits 0 when every expectation holds, non-zero with the differences otherwise.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 ZORBLIN SCRIPT [ZORBLIN OPTIONS...]" >&2
  exit 2
fi
zorblin=$1
script=$2
shift 2
name=$(basename "$script")

if [ ! -x "$zorblin" ]; then echo "run_scenario: $zorblin is not an executable" >&2; exit 2; fi
if [ ! -r "$script" ]; then echo "run_scenario: cannot read $script" >&2; exit 2; fi
zorblin=$(realpath "$zorblin")
script=$(realpath "$script")

# The script's own options, then the caller's.
read -r -a named <<<"$(sed -nE 's/^# options:[[:space:]]*//p' "$script" | tr '\n' ' ')"
set -- "${named[@]}" "$@"

store=(--memory-store)
seed=(--seed 1)
for arg in "$@"; do
  case $arg in
    --store|--store=*) store=() ;;
    --seed|--seed=*) seed=() ;;
  esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/files"
(cd "$work/files" && exec timeout 600 "$zorblin" --headless "${store[@]}" "${seed[@]}" --expect --script "$script" "$@" \
  >"$work/replies" 2>"$work/log" </dev/null)
status=$?

fail() {
  echo "scenario $name: FAILED: $1" >&2
  echo "---- game output (standard error) ----" >&2
  cat "$work/log" >&2
  echo "---- replies ----" >&2
  nl -ba "$work/replies" >&2
  exit 1
}

case $status in
  0) ;;
  3) fail "expectations did not hold (each 'expectation failed' below)" ;;
  124) fail "timed out" ;;
  *) fail "the game exited with status $status" ;;
esac

# The game checked the expectations itself; these counts check the game from the outside.
# Commands: lines that are neither blank nor comments, up to and including the first `quit`.
commands=$(awk '
  { sub(/\r$/, ""); line = $0; sub(/^[ \t]+/, "", line) }
  line == "" || substr(line, 1, 1) == "#" { next }
  { n++; split(line, w, /[ \t]+/); if (w[1] == "quit") exit }
  END { print n + 0 }' "$script")
expectations=$(grep -cE '^[[:space:]]*#[>~]' "$script")
replies=$(wc -l <"$work/replies")
if [ "$replies" -ne "$commands" ]; then
  fail "$commands commands but $replies replies"
fi
if bad=$(grep -nvE '^\{"ok":(true|false)[,}]' "$work/replies"); then
  fail "replies that are not protocol replies: $bad"
fi
summary=$(grep -E "^.*: [0-9]+ commands, [0-9]+ expectations, [0-9]+ failed$" "$work/log" | tail -n1)
checked=$(sed -E 's/.*, ([0-9]+) expectations, .*/\1/' <<<"$summary")
if [ "${checked:-x}" != "$expectations" ]; then
  fail "the script has $expectations expectations but the game checked ${checked:-none}"
fi
echo "scenario $name: ok ($commands commands, $expectations expectations)"
