#!/usr/bin/env bash
# scripts/sdl/fetch.cmake against a mirror on loopback, with archives and
# checksums of its own: a good archive is fetched, a damaged one is refused
# by name and not kept wherever it lies (the mirror, the folder at hand, the
# download folder itself) and the next place is tried, a mirror that is not
# there names every archive, archives at hand are taken without a download,
# and an SDL built already needs no archive.
set -euo pipefail
fetch=$(cd "$(dirname "$0")/../../scripts/sdl" && pwd)/fetch.cmake
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# One byte of the archive made another: whatever it held, it now differs.
damage() {
  local byte
  byte=$(od -An -tu1 -j 60 -N 1 "$1" | tr -d ' ')
  printf "\\$(printf '%03o' $(( (byte + 1) % 256 )))" | dd of="$1" bs=1 seek=60 conv=notrunc status=none
}

mkdir -p "$work/served" "$work/good"
for name in alpha beta; do
  mkdir -p "$work/src/$name"
  echo "$name" > "$work/src/$name/README"
  tar -czf "$work/good/$name.tar.gz" -C "$work/src" "$name"
  cat >> "$work/list.cmake" <<LIST
set(${name}_ARCHIVE $name.tar.gz)
set(${name}_SHA256 $(sha256sum < "$work/good/$name.tar.gz" | cut -d' ' -f1))
set(${name}_URL http://127.0.0.1:9/$name.tar.gz)
set(${name}_LIBRARY lib$name.so)
LIST
done
echo "set(VORLUMEN_SDLS alpha beta)" >> "$work/list.cmake"
export VORLUMEN_SDL_SOURCES=$work/none
# Fetches into the cache $1, its output in $2.
run() { cmake -DVORLUMEN_SDL_LIST="$work/list.cmake" -DVORLUMEN_SDL_CACHE="$1" -P "$fetch" > "$2" 2>&1; }

python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 > "$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 1 600); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$server" 2> /dev/null || fail "the loopback server did not start: $(cat "$work/server.log")"
  sleep 0.1
done
[ -n "$port" ] || fail "the loopback server named no port"
export VORLUMEN_SDL_URL=http://127.0.0.1:$port
mirror=$VORLUMEN_SDL_URL

# Both served as they are: fetched and kept.
cp "$work/good/alpha.tar.gz" "$work/good/beta.tar.gz" "$work/served/"
run "$work/c1" "$work/out1" || fail "good archives were not fetched: $(cat "$work/out1")"
cmp -s "$work/c1/sources/alpha.tar.gz" "$work/good/alpha.tar.gz" || fail "alpha.tar.gz was not kept as served"
cmp -s "$work/c1/sources/beta.tar.gz" "$work/good/beta.tar.gz" || fail "beta.tar.gz was not kept as served"
grep -q "alpha.tar.gz: from $mirror/alpha.tar.gz" "$work/out1" || fail "the download was not said: $(cat "$work/out1")"

# beta damaged on the mirror: refused by name, nothing of it kept, alpha fetched.
damage "$work/served/beta.tar.gz"
if run "$work/c2" "$work/out2"; then fail "a damaged archive was taken"; fi
grep -q "beta.tar.gz from $mirror/beta.tar.gz does not match its checksum: refused" "$work/out2" ||
  fail "the refusal did not name it: $(cat "$work/out2")"
grep -q "SDL sources missing: beta.tar.gz " "$work/out2" || fail "the missing archive was not named: $(cat "$work/out2")"
[ ! -e "$work/c2/sources/beta.tar.gz" ] && [ ! -e "$work/c2/sources/beta.tar.gz.part" ] ||
  fail "the damaged archive was left in the folder"
[ -f "$work/c2/sources/alpha.tar.gz" ] || fail "the good archive was not fetched beside the damaged one"
cp "$work/good/beta.tar.gz" "$work/served/beta.tar.gz"

# A damaged archive in the folder at hand, and one in the download folder
# itself: each refused, and a good one fetched in its place.
mkdir -p "$work/local" "$work/c3/sources"
cp "$work/good/alpha.tar.gz" "$work/local/" && damage "$work/local/alpha.tar.gz"
cp "$work/good/beta.tar.gz" "$work/c3/sources/" && damage "$work/c3/sources/beta.tar.gz"
VORLUMEN_SDL_SOURCES=$work/local run "$work/c3" "$work/out3" ||
  fail "no good archive in place of a damaged one: $(cat "$work/out3")"
grep -q "alpha.tar.gz from file://$work/local/alpha.tar.gz does not match its checksum: refused" "$work/out3" ||
  fail "the damaged archive at hand was not refused: $(cat "$work/out3")"
grep -q "beta.tar.gz in $work/c3/sources does not match its checksum: refused" "$work/out3" ||
  fail "the damaged archive in the download folder was not refused: $(cat "$work/out3")"
cmp -s "$work/c3/sources/alpha.tar.gz" "$work/good/alpha.tar.gz" || fail "the damaged archive at hand was kept"
cmp -s "$work/c3/sources/beta.tar.gz" "$work/good/beta.tar.gz" || fail "the damaged archive in the download folder was kept"

# No way out: every archive named, at once.
kill "$server"; wait "$server" 2> /dev/null || true; server=
if run "$work/c4" "$work/out4"; then fail "archives that cannot be had were not said"; fi
grep -q "SDL sources missing: alpha.tar.gz beta.tar.gz " "$work/out4" || fail "the missing archives were not named: $(cat "$work/out4")"

# Offline: archives at hand need no download, a second run takes those it
# kept, and an SDL built already needs none.
VORLUMEN_SDL_SOURCES=$work/good run "$work/c5" "$work/out5" || fail "archives at hand were not taken: $(cat "$work/out5")"
run "$work/c5" "$work/out6" || fail "kept archives were not taken: $(cat "$work/out6")"
grep -q "alpha.tar.gz: at hand in $work/c5/sources" "$work/out6" || fail "a kept archive was fetched again: $(cat "$work/out6")"
mkdir -p "$work/c7/alpha/lib" "$work/c7/beta/lib" && touch "$work/c7/alpha/lib/libalpha.so" "$work/c7/beta/lib/libbeta.so"
run "$work/c7" "$work/out7" || fail "SDLs built already asked for their archives: $(cat "$work/out7")"
grep -q "alpha: built already in $work/c7/alpha" "$work/out7" || fail "the built SDL was not said: $(cat "$work/out7")"
[ ! -e "$work/c7/sources" ] || fail "archives were fetched for SDLs built already"
echo "fetch: fetched, refused by name wherever it lay and replaced, named when missing, kept, not needed once built"
