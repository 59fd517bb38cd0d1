#!/usr/bin/env bash
# Runs every test of the game (ctest, the packaging checks aside) on the
# SDLs players have besides the one the game is built against: SDL 2.32,
# and sdl2-compat over SDL3. Each is built once into the build folder (a
# second run builds nothing) from its source archive, which
# scripts/fetch-sdl.sh finds or downloads and checks, and put first on
# LD_LIBRARY_PATH, where the game the tests start finds it too.
#   VORLUMEN_SDL_CACHE=DIR   SDLs already built there (DIR/sdl2-2.32,
#                            DIR/sdl3, DIR/sdl2-compat), or where to build them
#   VORLUMEN_SDL_SOURCES=DIR, VORLUMEN_SDL_URL=URL  where the archives are
#                            (see scripts/fetch-sdl.sh)
#   VORLUMEN_SDL_ONLY=NAME   one of them only: sdl2-2.32 or sdl2-compat
#   VORLUMEN_BUILD=DIR       the build folder (build, or build-asan with
#                            VORLUMEN_SANITIZE=1)
#   --build-only             builds (or finds) them and runs nothing
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
[ -n "${VORLUMEN_SANITIZE:-}" ] && build=build-asan
build=$(realpath -m "${VORLUMEN_BUILD:-$build}")
cache=${VORLUMEN_SDL_CACHE:-$build/sdl}
sources=$cache/sources
jobs=$(nproc)
source scripts/phases.sh "$build/phase-times.txt"

mapfile -t sdl_build_deps < <(grep -v '^#' scripts/sdl/build-deps)

# Unpacks archive $1 and builds it into prefix $2 with CMake options $3...,
# unless the prefix holds its library already.
build_one() {
  local archive=$1 prefix=$2 library=$3
  shift 3
  if [ -e "$prefix/lib/$library" ]; then
    echo "== $(basename "$prefix"): built already in $prefix"
    return
  fi
  bash scripts/fetch-sdl.sh "$sources"
  bash scripts/install-deps.sh "${sdl_build_deps[@]}"
  echo "== building $archive into $prefix"
  phase_begin "build of $archive"
  local work=$cache/work/$(basename "$prefix")
  rm -rf "$work"
  mkdir -p "$work"
  tar -xzf "$sources/$archive" -C "$work" --strip-components=1
  cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib "$@" > "$work/configure.log"
  cmake --build "$work/build" -j "$jobs" > "$work/build.log"
  cmake --install "$work/build" > /dev/null
  rm -rf "$work"
  phase_end
}

mkdir -p "$cache"
only=${VORLUMEN_SDL_ONLY:-}
if [ -z "$only" ] || [ "$only" = sdl2-2.32 ]; then
  build_one SDL2-2.32.10.tar.gz "$cache/sdl2-2.32" libSDL2-2.0.so.0 \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_TEST=OFF
fi
if [ -z "$only" ] || [ "$only" = sdl2-compat ]; then
  build_one SDL3-3.4.14.tar.gz "$cache/sdl3" libSDL3.so.0 \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF
  build_one sdl2-compat-2.32.70.tar.gz "$cache/sdl2-compat" libSDL2-2.0.so.0 \
    -DCMAKE_PREFIX_PATH="$cache/sdl3" -DSDL2COMPAT_TESTS=OFF
fi

# The SDL each prefix gives, as the game asks it: a path that does not give
# the SDL it names would run the tests on another, unseen.
runs=()
for name in sdl2-2.32 sdl2-compat; do
  [ -n "$only" ] && [ "$only" != "$name" ] && continue
  path=$cache/$name/lib
  want=2.32.10
  [ "$name" = sdl2-compat ] && path=$path:$cache/sdl3/lib && want=2.32.70
  version=$(LD_LIBRARY_PATH=$path python3 -c '
import ctypes
sdl = ctypes.CDLL("libSDL2-2.0.so.0")
v = (ctypes.c_uint8 * 3)()
sdl.SDL_GetVersion(v)
print("%d.%d.%d" % tuple(v))')
  echo "== $name: SDL $version from $path"
  [ "$version" = "$want" ] || { echo "$path gives SDL $version, not $want" >&2; exit 1; }
  runs+=("$name")
done
[ "${1:-}" = --build-only ] && exit 0

tests=$build/tests/vorlumen_tests
[ -x "$tests" ] || { echo "no $tests: build the project first" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every test on those SDLs, listed by tests/AddTests.cmake under each SDL's
# name: the child-process tests each in a process of its own, the others in
# that SDL's shuffled shards. Not the packages again, which hold no SDL. A
# test that fails fails the run on its SDL: nothing is run twice.
phase_begin "tests on ${runs[*]}"
status=0
VORLUMEN_SDL_RUNS="${runs[*]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" -L sdl-versions \
  --output-junit "$build/sdl-versions.xml" || status=$?
phase_end
bash scripts/sdl-summary.sh "$build/sdl-versions.xml" "${runs[@]}" || status=1
exit "$status"
