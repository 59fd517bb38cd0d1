#!/usr/bin/env bash
# scripts/sdl-summary.sh on reports of ctest's own form: a skipped test is
# no failure, a test a failed setup kept from running is one, each SDL's
# tests are told apart by the name they are listed under, the shuffled
# shards count the tests they ran, and a missing report fails.
set -euo pipefail
summary=$(cd "$(dirname "$0")/../../scripts" && pwd)/sdl-summary.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Writes a report of testcases given as NAME=STATUS (run, fail, skip, notrun,
# or shardN: passed, closing with gtest's count of N tests).
report() {
  local out=$1
  shift
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<testsuite name="(empty)">'
    for case in "$@"; do
      local name=${case%=*} status=${case##*=}
      case $status in
        run) echo "<testcase name=\"$name\" status=\"run\"><system-out>ok</system-out></testcase>" ;;
        fail) echo "<testcase name=\"$name\" status=\"fail\"><failure message=\"Failed\"/></testcase>" ;;
        skip) echo "<testcase name=\"$name\" status=\"notrun\"><skipped message=\"SKIP_REGULAR_EXPRESSION_MATCHED\"/></testcase>" ;;
        shard*) echo "<testcase name=\"$name\" status=\"run\"><system-out>Running main()
[==========] ${status#shard} tests from 3 test suites ran. (5 ms total)
[  PASSED  ] ${status#shard} tests.
</system-out></testcase>" ;;
        notrun) echo "<testcase name=\"$name\" status=\"notrun\"><system-out>Not Run</system-out></testcase>" ;;
      esac
    done
    echo '</testsuite>'
  } > "$out"
}

report "$work/passed.xml" A.One=run A.Two=skip sdl2-2.32/A.One=run sdl2-compat/A.One=run sdl_versions.Build=run
out=$(bash "$summary" "$work/passed.xml" system sdl2-2.32 sdl2-compat) || fail "a skipped test failed the run: $out"
[ "$out" = "== the system's SDL: passed (2, 1 skipped); sdl2-2.32: passed (2); sdl2-compat: passed (2)" ] || fail "passed: $out"

report "$work/compat.xml" A.One=run sdl2-2.32/A.One=run sdl2-compat/A.One=fail sdl2-compat/A.Two=run
if out=$(bash "$summary" "$work/compat.xml" system sdl2-2.32 sdl2-compat 2>&1); then fail "a failure passed: $out"; fi
grep -q "sdl2-compat: FAILED (1 of 2)" <<< "$out" || fail "the failure was not put on its SDL: $out"
grep -q "sdl2-2.32: passed (1)" <<< "$out" || fail "another SDL's failure was put on 2.32: $out"

report "$work/built.xml" A.One=run sdl_versions.Build=fail sdl2-2.32/A.One=notrun sdl2-compat/A.One=notrun
if out=$(bash "$summary" "$work/built.xml" system sdl2-2.32 sdl2-compat 2>&1); then fail "tests never run passed: $out"; fi
grep -q "the system's SDL: passed (1)" <<< "$out" || fail "the SDLs' build failed the system's run: $out"
grep -q "sdl2-2.32: FAILED (2 of 2)" <<< "$out" || fail "tests kept from running by the build passed: $out"
report "$work/check.xml" sdl_versions.Build=run sdl2-2.32/SdlLoaded.X=fail sdl2-2.32/A.One=notrun sdl2-compat/A.One=run
if out=$(bash "$summary" "$work/check.xml" sdl2-2.32 sdl2-compat 2>&1); then fail "tests never run passed: $out"; fi
grep -q "sdl2-2.32: FAILED (2 of 3)" <<< "$out" || fail "tests kept from running by the SDL's check passed: $out"
grep -q "sdl2-compat: passed (2)" <<< "$out" || fail "one SDL's check failed another's run: $out"

report "$work/none.xml" A.One=run
if out=$(bash "$summary" "$work/none.xml" system sdl2-compat 2>&1); then fail "an SDL with no test run passed: $out"; fi
report "$work/shards.xml" A.One=run vorlumen_tests.OneProcessShuffled.0=shard7 vorlumen_tests.OneProcessShuffled.1=shard5 \
  sdl2-2.32/A.One=run sdl2-2.32/vorlumen_tests.OneProcessShuffled.0=shard12
out=$(bash "$summary" "$work/shards.xml" system sdl2-2.32) || fail "shards failed the run: $out"
[ "$out" = "== the system's SDL: passed (3, 12 tests in the shards); sdl2-2.32: passed (2, 12 tests in the shards)" ] ||
  fail "shards: $out"
if out=$(bash "$summary" "$work/absent.xml" system 2>&1); then fail "a run with no report passed: $out"; fi

echo "sdl-summary: skips pass, failures and tests never run fail, each on its own SDL; shards count their tests, no report fails"
