#!/usr/bin/env bash
# Two runs of velmora-bench-budgets (given as $1) from one build folder at once: each works in a
# scratch folder of its own in TMPDIR, so both finish with their tables, and neither leaves
# anything behind there. A run's verdict on its budgets is not this test's: on a busy machine a
# budget may be missed (status 1 with the whole table); a run that breaks says why on stderr
# ("velmora-bench-budgets: ...") and prints no table.
set -euo pipefail
bench=$1
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/scratch"
export TMPDIR="$tmp/scratch"
"$bench" --only save --quick >"$tmp/one.txt" 2>&1 &
one=$!
"$bench" --only save --quick >"$tmp/two.txt" 2>&1 &
two=$!
status=0
wait "$one" || true
wait "$two" || true
for run in one two; do
  if grep -q '^velmora-bench-budgets: ' "$tmp/$run.txt" ||
    ! grep -q "^| A settlement's two writes" "$tmp/$run.txt"; then
    echo "run $run did not finish its table:"
    cat "$tmp/$run.txt"
    status=1
  fi
done
left="$(ls -A "$TMPDIR")"
[ -z "$left" ] || { echo "left in TMPDIR: $left"; status=1; }
# Where TMPDIR is no folder, the run says so and measures nothing.
touch "$tmp/file"
if TMPDIR="$tmp/file" "$bench" --only save --quick >"$tmp/three.txt" 2>&1; then
  echo "a run without a temporary folder reported success"
  status=1
fi
grep -q "velmora-bench-budgets: .*$tmp/file" "$tmp/three.txt" || { cat "$tmp/three.txt"; status=1; }
exit "$status"
