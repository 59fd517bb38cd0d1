# Puts the source archive of each SDL the tests also run on into the
# download folder of the SDLs' build, checked, before anything is built:
#
#   cmake -DVORLUMEN_SDL_CACHE=DIR -P scripts/sdl/fetch.cmake
#
# DIR/<name> holds an SDL built already (used as it is: its archive is not
# needed), DIR/sources the archives. An archive is taken from, in order:
# DIR/sources itself, the folder VORLUMEN_SDL_SOURCES names (else
# ../shared/sdl beside the project), the mirror VORLUMEN_SDL_URL names
# (else upstream). An archive whose checksum is not the one sources.cmake
# pins is refused by name and never left in DIR/sources; the next place is
# tried. Fails naming every archive that could not be had.
#   -DVORLUMEN_SDL_LIST=FILE  another table than sources.cmake (the tests')
#
# Each file is downloaded and then checked, not downloaded with
# EXPECTED_HASH: a mismatch there ends this script at once and leaves the
# damaged file where it was written, so that neither the next place could
# be tried nor every missing archive named.
cmake_minimum_required(VERSION 3.25)
if(NOT VORLUMEN_SDL_CACHE)
  message(FATAL_ERROR "usage: cmake -DVORLUMEN_SDL_CACHE=DIR -P fetch.cmake")
endif()
if(NOT VORLUMEN_SDL_LIST)
  set(VORLUMEN_SDL_LIST ${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
include(${VORLUMEN_SDL_LIST})
get_filename_component(project_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
vorlumen_sdl_sources("$ENV{VORLUMEN_SDL_SOURCES}" ${project_dir} sources)
get_filename_component(cache ${VORLUMEN_SDL_CACHE} ABSOLUTE)
set(dest ${cache}/sources)

# Whether `file` has the checksum pinned for `name`.
function(matches file name out)
  file(SHA256 ${file} sum)
  if(sum STREQUAL "${${name}_SHA256}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(missing)
foreach(name IN LISTS VORLUMEN_SDLS)
  set(archive ${${name}_ARCHIVE})
  if(EXISTS ${cache}/${name}/lib/${${name}_LIBRARY})
    message("== ${name}: built already in ${cache}/${name}")
    continue()
  endif()
  set(target ${dest}/${archive})
  if(EXISTS ${target})
    matches(${target} ${name} good)
    if(good)
      message("== ${archive}: at hand in ${dest}")
      continue()
    endif()
    message("${archive} in ${dest} does not match its checksum: refused")
    file(REMOVE ${target})
  endif()
  vorlumen_sdl_places(${name} "${sources}" "$ENV{VORLUMEN_SDL_URL}" places)
  set(got FALSE)
  foreach(place IN LISTS places)
    file(DOWNLOAD ${place} ${target}.part STATUS status INACTIVITY_TIMEOUT 60 TIMEOUT 1800)
    list(GET status 0 code)
    list(GET status 1 why)
    if(NOT code EQUAL 0)
      file(REMOVE ${target}.part)
      message("${archive}: could not be had from ${place}: ${why}")
      continue()
    endif()
    matches(${target}.part ${name} good)
    if(NOT good)
      file(REMOVE ${target}.part)
      message("${archive} from ${place} does not match its checksum: refused")
      continue()
    endif()
    file(RENAME ${target}.part ${target})
    message("== ${archive}: from ${place}")
    set(got TRUE)
    break()
  endforeach()
  if(NOT got)
    list(APPEND missing ${archive})
  endif()
endforeach()

if(missing)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "SDL sources missing: ${missing} (set VORLUMEN_SDL_SOURCES to a folder holding them, "
                      "or VORLUMEN_SDL_URL to a mirror)")
endif()
