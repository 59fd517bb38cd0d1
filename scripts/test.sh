#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in one
# ctest run: on the SDL the game is built against and on SDL 2.32 and
# sdl2-compat over SDL3, which build alongside the first tests
# (VORLUMEN_SDL_VERSIONS=0 leaves those two out).
# VORLUMEN_SANITIZE=1 builds and runs under AddressSanitizer + UBSan in
# build-asan/, on the first SDL only.
# At the end it prints what passed on which SDL and where the time went.
#   --install-only  the packages and the SDL sources only: nothing is built
#   --build-only    installs and builds: no test runs
#   VORLUMEN_SDL_CACHE=DIR  where the other SDLs are built, or were already
#   VORLUMEN_SDL_SOURCES=DIR, VORLUMEN_SDL_URL=URL  where their archives are
#                           (scripts/sdl/fetch.cmake)
set -euo pipefail
cd "$(dirname "$0")/.."
only=${1:-}

build=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${VORLUMEN_SANITIZE:-}" ]; then
  build=build-asan
  # No benchmarks: nothing runs them under the sanitizers.
  args=(-DCMAKE_BUILD_TYPE=Debug -DVORLUMEN_SANITIZE=ON -DVORLUMEN_BENCH=OFF)
fi
# CI: warnings as errors, and the packages compressed as the release's are.
if [ "${CI:-}" = "true" ]; then
  args+=(-DVORLUMEN_WERROR=ON -DVORLUMEN_RELEASE_PACKAGES=ON)
else
  args+=(-DVORLUMEN_RELEASE_PACKAGES=OFF)
fi
mkdir -p "$build"
# What a summary reads is what this run writes.
report=$PWD/$build/tests.xml
rm -f "$report"
source scripts/phases.sh "$build/phase-times.txt"

# The runs on the other SDLs need their source archives, unless built
# already: before anything is installed or built, say which cannot be had.
# Under CI=true that ends the run; elsewhere those runs are left out, and
# said so again at the end.
sdl_versions=${VORLUMEN_SDL_VERSIONS:-1}
[ -n "${VORLUMEN_SANITIZE:-}" ] && sdl_versions=0
sdl_cache=$(realpath -m "${VORLUMEN_SDL_CACHE:-$build/sdl}")
if [ "$sdl_versions" != 0 ]; then
  command -v cmake > /dev/null || bash scripts/install-deps.sh cmake ca-certificates
  phase_begin "SDL sources"
  if ! cmake -DVORLUMEN_SDL_CACHE="$sdl_cache" -P scripts/sdl/fetch.cmake; then
    if [ "${CI:-}" = "true" ]; then
      echo "The SDL sources above are missing: nothing is built (CI=true)." >&2
      exit 1
    fi
    echo "The SDL sources above are missing: the tests run on the system's SDL only." >&2
    sdl_versions=missing
  fi
  phase_end
fi

# The display tests and the renderer comparison: an X server, window
# managers (stacking, tiling, maximising) and their commands, keys,
# screenshots and Mesa's OpenGL; Xorg's dummy driver and xrandr for screens
# that change. With all of them installed here, a test that finds one
# missing fails (VORLUMEN_TESTS_CHECK_ALL) instead of skipping.
# The Wayland tests: a compositor that runs headless, and its screenshots.
# Then what the other SDLs build with.
sdl_deps=()
if [ "$sdl_versions" = 1 ]; then mapfile -t sdl_deps < <(grep -v '^#' scripts/sdl/build-deps); fi
phase_begin "packages"
bash scripts/install-deps.sh xvfb openbox i3-wm fluxbox wmctrl xdotool x11-apps x11-utils libgl1-mesa-dri \
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils weston python3 "${sdl_deps[@]}"
phase_end
[ "$only" = --install-only ] && exit 0

runs=(system)
if [ "$sdl_versions" = 1 ]; then
  args+=(-DVORLUMEN_SDL_VERSIONS=ON -DVORLUMEN_SDL_CACHE="$sdl_cache"
    -DVORLUMEN_SDL_SOURCES="${VORLUMEN_SDL_SOURCES:-}" -DVORLUMEN_SDL_URL="${VORLUMEN_SDL_URL:-}")
  runs+=(sdl2-2.32 sdl2-compat)
else
  args+=(-DVORLUMEN_SDL_VERSIONS=OFF)
fi
phase_begin "build ($build)"
cmake -S . -B "$build" -G Ninja "${args[@]}" > /dev/null
cmake --build "$build"
phase_end
[ "$only" = --build-only ] && exit 0

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORLUMEN_TESTS_CHECK_ALL=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every test the build lists, the runs on every SDL in one pool of jobs.
status=0
phase_begin "tests on ${runs[*]} ($build)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --output-junit "$report" || status=$?
phase_end
# What passed on which SDL: nothing is run twice.
bash scripts/sdl-summary.sh "$report" "${runs[@]}" || status=1
if [ "$sdl_versions" = missing ]; then
  echo "The SDL-version runs were left out: their sources are missing (see the first lines)." >&2
fi
exit "$status"
