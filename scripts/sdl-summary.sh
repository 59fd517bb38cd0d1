#!/usr/bin/env bash
# After a ctest run that wrote its report to JUNIT (--output-junit): a line
# saying, for each SDL named (the tests listed under its name) and for the
# system's (the rest), whether its tests passed and how many the shuffled
# shards ran in one process (their closing count); exits 1 where any
# failed, or where the report is missing.
#   sdl-summary.sh JUNIT [system] [sdl2-2.32] [sdl2-compat]
set -euo pipefail
junit=$1
shift
if [ ! -f "$junit" ]; then
  echo "== no report in $junit: the run wrote none" >&2
  exit 1
fi
python3 - "$junit" "$@" <<'PY'
import re
import sys
import xml.etree.ElementTree as tree

runs = sys.argv[2:]
ran = {run: 0 for run in runs}
failed = {run: 0 for run in runs}
skipped = {run: 0 for run in runs}
in_shards = {run: 0 for run in runs}
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    name = case.get("name", "")
    prefix = name.split("/", 1)[0]
    # The build of the other SDLs is theirs.
    if name.startswith("sdl_versions."):
        owners = [run for run in ("sdl2-2.32", "sdl2-compat") if run in ran]
    else:
        owners = [prefix if prefix in ("sdl2-2.32", "sdl2-compat") else "system"]
    # A test that skipped is "notrun" with a reason; one a failed setup
    # (the SDLs' build, or the check of one) kept from running is "notrun"
    # without.
    broke = (case.get("status") == "fail" or case.find("failure") is not None
             or (case.get("status") == "notrun" and case.find("skipped") is None))
    # A shard that passed says how many tests it ran (one that ran none
    # failed in ctest).
    shard_ran = 0
    if ".OneProcessShuffled." in name and not broke:
        count = re.search(r"^\[==========\] (\d+) tests? from .* ran\.",
                          case.findtext("system-out") or "", re.M)
        shard_ran = int(count.group(1)) if count else 0
    for run in owners:
        if run not in ran:
            continue
        ran[run] += 1
        failed[run] += broke
        skipped[run] += case.find("skipped") is not None
        in_shards[run] += shard_ran
label = lambda run: "the system's SDL" if run == "system" else run
print("== " + "; ".join(
    f"{label(run)}: "
    + ("FAILED (%d of %d)" % (failed[run], ran[run]) if failed[run] else "passed (%d" % ran[run])
    + (", %d skipped" % skipped[run] if skipped[run] else "")
    + (", %d tests in the shards" % in_shards[run] if in_shards[run] else "")
    + ("" if failed[run] else ")")
    for run in runs))
bad = [label(run) for run in runs if failed[run] or not ran[run]]
if bad:
    print("== tests failed or none ran on: " + ", ".join(bad), file=sys.stderr)
    sys.exit(1)
PY
