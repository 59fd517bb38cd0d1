#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# VORLUMEN_SANITIZE=1 builds and runs under AddressSanitizer + UBSan in build-asan/.
# At the end it prints where the time went, a line a phase.
#   --install-only  the packages and the SDL sources only: nothing is built
#   --build-only    installs and builds: no test runs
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
if [ "${CI:-}" = "true" ]; then args+=(-DVORLUMEN_WERROR=ON); fi
mkdir -p "$build"
source scripts/phases.sh "$build/phase-times.txt"

# The SDL-version runs need three source archives: before anything is
# installed or built, say which cannot be had. Under CI=true that ends the
# run; elsewhere those runs are left out, and said so again at the end.
sdl_versions=${VORLUMEN_SDL_VERSIONS:-1}
[ -n "${VORLUMEN_SANITIZE:-}" ] && sdl_versions=0
if [ "$sdl_versions" != 0 ]; then
  command -v curl > /dev/null || command -v python3 > /dev/null || bash scripts/install-deps.sh curl ca-certificates
  phase_begin "SDL sources"
  if ! bash scripts/fetch-sdl.sh "${VORLUMEN_SDL_CACHE:-$build/sdl}/sources"; then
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

phase_begin "build ($build)"
cmake -S . -B "$build" -G Ninja "${args[@]}" > /dev/null
cmake --build "$build"
phase_end
[ "$only" = --build-only ] && exit 0

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORLUMEN_TESTS_CHECK_ALL=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every test on the system's SDL and, in the same pool of jobs, on SDL 2.32
# and on sdl2-compat over SDL3, which players have as libSDL2: those build
# (once, into build/sdl/) while the first tests run. VORLUMEN_SDL_VERSIONS=0
# leaves them out. The sanitizers look at the game's own code, which the
# SDL under it does not change: the sanitizer build runs on the SDL it is
# built against only.
runs=(system)
labels=(-LE sdl-versions)
name="the system's SDL"
if [ "$sdl_versions" = 1 ]; then
  export VORLUMEN_SDL_RUNS="sdl2-2.32 sdl2-compat"
  runs+=(sdl2-2.32 sdl2-compat)
  labels=()
  name="the system's SDL, SDL 2.32 and sdl2-compat, the SDLs built alongside"
fi
status=0
phase_begin "tests on $name ($build)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${labels[@]}" --output-junit "$PWD/$build/tests.xml" || status=$?
phase_end
# What passed on which SDL: nothing is run twice.
bash scripts/sdl-summary.sh "$build/tests.xml" "${runs[@]}" || status=1
if [ "$sdl_versions" = missing ]; then
  echo "The SDL-version runs were left out: their sources are missing (see the first lines)." >&2
fi
exit "$status"
