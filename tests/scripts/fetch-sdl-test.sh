#!/usr/bin/env bash
# scripts/fetch-sdl.sh against a mirror on loopback, with archives and
# checksums of its own: a good archive is fetched, a damaged one is refused
# by name and not kept, a mirror that is not there names every archive, and
# archives at hand are taken without a download.
set -euo pipefail
fetch=$(cd "$(dirname "$0")/../../scripts" && pwd)/fetch-sdl.sh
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
done
(cd "$work/good" && sha256sum alpha.tar.gz beta.tar.gz) > "$work/SHA256SUMS"
export VORLUMEN_SDL_SUMS=$work/SHA256SUMS VORLUMEN_SDL_SOURCES=$work/none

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
mirror=http://127.0.0.1:$port

# Both served as they are: fetched and kept.
cp "$work/good/alpha.tar.gz" "$work/good/beta.tar.gz" "$work/served/"
VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest1" > "$work/out1" 2>&1 || fail "good archives were not fetched: $(cat "$work/out1")"
cmp -s "$work/dest1/alpha.tar.gz" "$work/good/alpha.tar.gz" || fail "alpha.tar.gz was not kept as served"
cmp -s "$work/dest1/beta.tar.gz" "$work/good/beta.tar.gz" || fail "beta.tar.gz was not kept as served"
grep -q "alpha.tar.gz: downloaded from $mirror/alpha.tar.gz" "$work/out1" || fail "the download was not said: $(cat "$work/out1")"

# beta damaged on the mirror: refused by name, nothing of it kept, alpha fetched.
damage "$work/served/beta.tar.gz"
if VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest2" > "$work/out2" 2>&1; then fail "a damaged archive was taken"; fi
grep -q "beta.tar.gz from $mirror/beta.tar.gz does not match its checksum: refused" "$work/out2" || fail "the refusal did not name it: $(cat "$work/out2")"
grep -q "SDL sources missing: beta.tar.gz" "$work/out2" || fail "the missing archive was not named: $(cat "$work/out2")"
[ ! -e "$work/dest2/beta.tar.gz" ] && [ ! -e "$work/dest2/beta.tar.gz.part" ] || fail "the damaged archive was left in the folder"
[ -f "$work/dest2/alpha.tar.gz" ] || fail "the good archive was not fetched beside the damaged one"

# A damaged archive at hand is refused too and a good one fetched in its place.
cp "$work/good/beta.tar.gz" "$work/served/beta.tar.gz"
mkdir -p "$work/local" && cp "$work/served/alpha.tar.gz" "$work/local/" && damage "$work/local/alpha.tar.gz"
VORLUMEN_SDL_SOURCES=$work/local VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest3" > "$work/out3" 2>&1 || fail "no good archive in place of a damaged one: $(cat "$work/out3")"
grep -q "alpha.tar.gz in $work/local does not match its checksum: refused" "$work/out3" || fail "the damaged archive at hand was not refused: $(cat "$work/out3")"
cmp -s "$work/dest3/alpha.tar.gz" "$work/good/alpha.tar.gz" || fail "the damaged archive at hand was kept"

# No way out: every archive named, at once.
kill "$server"; wait "$server" 2> /dev/null || true; server=
if VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest4" > "$work/out4" 2>&1; then fail "archives that cannot be had were not said"; fi
grep -q "SDL sources missing: alpha.tar.gz beta.tar.gz" "$work/out4" || fail "the missing archives were not named: $(cat "$work/out4")"

# Archives at hand need no download, and a second run takes those it kept.
VORLUMEN_SDL_SOURCES=$work/good VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest5" > "$work/out5" 2>&1 || fail "archives at hand were not taken: $(cat "$work/out5")"
VORLUMEN_SDL_URL=$mirror bash "$fetch" "$work/dest5" > "$work/out6" 2>&1 || fail "kept archives were not taken: $(cat "$work/out6")"
grep -q "alpha.tar.gz: at hand in $work/dest5" "$work/out6" || fail "a kept archive was fetched again: $(cat "$work/out6")"
echo "fetch-sdl: fetched, refused by name, named when missing, kept"
