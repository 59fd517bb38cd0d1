# The SDLs the tests also run on, besides the one the game is built against,
# as upstream serves them: each release tag's archive (`git archive` of the
# tag through `gzip -n`), which anyone can make again byte for byte from
# the tag. Read by the SDLs' build (tests/SdlRuns.cmake) and by the check
# that fetches them first (fetch.cmake).
#   <name>_ARCHIVE  the file, under the name upstream's download gives it
#   <name>_SHA256   its checksum
#   <name>_URL      where upstream serves it
#   <name>_LIBRARY  what the built prefix holds in lib/ once built
#   <name>_VERSION  the SDL version a game loading it is told
set(VORLUMEN_SDLS sdl2-2.32 sdl3 sdl2-compat)

set(sdl2-2.32_ARCHIVE SDL-release-2.32.10.tar.gz)
set(sdl2-2.32_SHA256 03f9d7c191a837525c9cda6406af2f2e48be02b5e7eb03d949cc9f1e9ca41c8b)
set(sdl2-2.32_URL https://github.com/libsdl-org/SDL/archive/refs/tags/release-2.32.10.tar.gz)
set(sdl2-2.32_LIBRARY libSDL2-2.0.so.0)
set(sdl2-2.32_VERSION 2.32.10)

set(sdl3_ARCHIVE SDL-release-3.4.14.tar.gz)
set(sdl3_SHA256 9d57b178fb297e121ef2605275937b7afaa7cd24d99ce1f95953e69e7a2535d6)
set(sdl3_URL https://github.com/libsdl-org/SDL/archive/refs/tags/release-3.4.14.tar.gz)
set(sdl3_LIBRARY libSDL3.so.0)
set(sdl3_VERSION 3.4.14)

set(sdl2-compat_ARCHIVE sdl2-compat-release-2.32.70.tar.gz)
set(sdl2-compat_SHA256 e4a8bd5a7052418b8f9cb031e31927389051c22b81d9069806d70b047d856d12)
set(sdl2-compat_URL https://github.com/libsdl-org/sdl2-compat/archive/refs/tags/release-2.32.70.tar.gz)
set(sdl2-compat_LIBRARY libSDL2-2.0.so.0)
set(sdl2-compat_VERSION 2.32.70)

# Where the archive of `name` is taken from after the download folder
# (which ExternalProject and fetch.cmake look in first), in order: the
# folder `sources` (VORLUMEN_SDL_SOURCES, else ../shared/sdl beside the
# project) where it holds the archive, then the mirror `mirror`
# (VORLUMEN_SDL_URL, under the archives' own names), else upstream.
function(vorlumen_sdl_places name sources mirror out)
  set(places)
  if(sources AND EXISTS "${sources}/${${name}_ARCHIVE}")
    list(APPEND places "file://${sources}/${${name}_ARCHIVE}")
  endif()
  if(mirror)
    string(REGEX REPLACE "/+$" "" mirror "${mirror}")
    list(APPEND places "${mirror}/${${name}_ARCHIVE}")
  else()
    list(APPEND places "${${name}_URL}")
  endif()
  set(${out} "${places}" PARENT_SCOPE)
endfunction()

# The folder of archives at hand: `given` where set, else ../shared/sdl
# beside the project `source_dir` where that folder exists.
function(vorlumen_sdl_sources given source_dir out)
  set(dir "${given}")
  if(NOT dir AND IS_DIRECTORY "${source_dir}/../shared/sdl")
    get_filename_component(dir "${source_dir}/../shared/sdl" ABSOLUTE)
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()
