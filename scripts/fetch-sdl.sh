#!/usr/bin/env bash
# Puts the source archives of the SDLs the tests also run on (SDL 2.32,
# SDL3 and sdl2-compat over it) into DEST, each checked against the
# checksums the repository keeps (scripts/sdl/SHA256SUMS). An archive is
# taken from, in this order:
#   DEST itself, where an earlier run put it;
#   VORLUMEN_SDL_SOURCES=DIR, else ../shared/sdl beside the project;
#   a download: from VORLUMEN_SDL_URL (a mirror holding the archives under
#   their own names) where set, else from SDL's own releases.
# An archive that does not match its checksum is refused by name and never
# left in DEST. Exits 1 naming every archive that could not be had.
#   VORLUMEN_SDL_SUMS=FILE  other checksums (the tests' own archives)
# Usage: fetch-sdl.sh DEST
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:?usage: fetch-sdl.sh DEST}
sums=${VORLUMEN_SDL_SUMS:-$here/sdl/SHA256SUMS}
[ -f "$sums" ] || { echo "no checksums in $sums" >&2; exit 1; }
local_dir=${VORLUMEN_SDL_SOURCES:-}
if [ -z "$local_dir" ] && [ -d "$here/../../shared/sdl" ]; then local_dir=$(cd "$here/../../shared/sdl" && pwd); fi
mirror=${VORLUMEN_SDL_URL:-}
mkdir -p "$dest"

# Where SDL publishes archive $1.
release_url() {
  case $1 in
    SDL2-*.tar.gz) local v=${1#SDL2-}; v=${v%.tar.gz}; echo "https://github.com/libsdl-org/SDL/releases/download/release-$v/$1" ;;
    SDL3-*.tar.gz) local v=${1#SDL3-}; v=${v%.tar.gz}; echo "https://github.com/libsdl-org/SDL/releases/download/release-$v/$1" ;;
    sdl2-compat-*.tar.gz) local v=${1#sdl2-compat-}; v=${v%.tar.gz}; echo "https://github.com/libsdl-org/sdl2-compat/releases/download/release-$v/$1" ;;
    *) return 1 ;;
  esac
}

# Whether file $1 has the checksum $2.
matches() { [ "$(sha256sum < "$1" | cut -d' ' -f1)" = "$2" ]; }

# Downloads URL $1 to file $2, giving up on a server that does not answer.
download() {
  if command -v curl > /dev/null; then
    curl -fsSL --connect-timeout 15 --max-time 600 -o "$2" "$1"
  else
    python3 - "$1" "$2" <<'PY'
import shutil, sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=15) as answer, open(sys.argv[2], "wb") as out:
    shutil.copyfileobj(answer, out)
PY
  fi
}

missing=()
while read -r sum name; do
  [ -n "$name" ] || continue
  name=${name#\*}
  target=$dest/$name
  if [ -f "$target" ] && matches "$target" "$sum"; then
    echo "== $name: at hand in $dest"
    continue
  fi
  rm -f "$target"
  if [ -n "$local_dir" ] && [ -f "$local_dir/$name" ]; then
    if matches "$local_dir/$name" "$sum"; then
      cp "$local_dir/$name" "$target.part" && mv "$target.part" "$target"
      echo "== $name: from $local_dir"
      continue
    fi
    echo "$name in $local_dir does not match its checksum: refused" >&2
  fi
  if [ -n "$mirror" ]; then url=${mirror%/}/$name; else url=$(release_url "$name") || url=; fi
  if [ -z "$url" ]; then
    echo "$name: no place to download it from" >&2
    missing+=("$name")
    continue
  fi
  if ! download "$url" "$target.part" 2> "$target.log"; then
    echo "$name: could not be downloaded from $url: $(tail -n 1 "$target.log")" >&2
    rm -f "$target.part" "$target.log"
    missing+=("$name")
    continue
  fi
  rm -f "$target.log"
  if ! matches "$target.part" "$sum"; then
    rm -f "$target.part"
    echo "$name from $url does not match its checksum: refused" >&2
    missing+=("$name")
    continue
  fi
  mv "$target.part" "$target"
  echo "== $name: downloaded from $url"
done < "$sums"

if [ ${#missing[@]} -gt 0 ]; then
  echo "SDL sources missing: ${missing[*]} (set VORLUMEN_SDL_SOURCES to a folder holding them, or VORLUMEN_SDL_URL to a mirror)" >&2
  exit 1
fi
