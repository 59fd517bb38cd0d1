# The runs of the tests on the SDLs players have besides the one the game is
# built against: SDL 2.32, and sdl2-compat over SDL3. Each SDL is built from
# its source archive (scripts/sdl/sources.cmake) by ExternalProject into
# VORLUMEN_SDL_CACHE/<name>, where one built already is used as it is; the
# test sdl_versions.Build builds them, as the first tests run, so that
# nothing but a run on them ever builds an SDL. Each run is labelled sdl-versions and RUN,
# with that SDL first on LD_LIBRARY_PATH, where the program the tests start
# finds it too: its child-process tests each in a process of its own (as
# RUN/Suite.Test), the others in its own shuffled shards. Whether a test
# passes alone is the game's, whatever SDL lies under it, and is seen on
# the first.
include(ExternalProject)
include(${PROJECT_SOURCE_DIR}/scripts/sdl/sources.cmake)
vorlumen_sdl_sources("${VORLUMEN_SDL_SOURCES}" ${PROJECT_SOURCE_DIR} sdl_sources)

# Release builds, shared, with X11 and Wayland, nothing of their own tests.
set(sdl2-2.32_OPTIONS -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_TEST=OFF)
set(sdl3_OPTIONS -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_TEST_LIBRARY=OFF
  -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF)
set(sdl2-compat_OPTIONS -DCMAKE_PREFIX_PATH=${VORLUMEN_SDL_CACHE}/sdl3 -DSDL2COMPAT_TESTS=OFF)
set(sdl2-compat_DEPENDS sdl3)

foreach(sdl IN LISTS VORLUMEN_SDLS)
  set(prefix ${VORLUMEN_SDL_CACHE}/${sdl})
  if(EXISTS ${prefix}/lib/${${sdl}_LIBRARY})
    add_custom_target(${sdl})
    continue()
  endif()
  # The first place after the download folder: ExternalProject takes a
  # file at hand only as its one URL, never in a list ("At least one entry
  # of URL is a path"). The test command's fetch.cmake tries every place
  # and fills the download folder first, where ExternalProject finds it.
  vorlumen_sdl_places(${sdl} "${sdl_sources}" "${VORLUMEN_SDL_URL}" places)
  list(GET places 0 place)
  string(REGEX REPLACE "^file://" "" place "${place}")
  # The log of a step that fails is named, and its end shown.
  ExternalProject_Add(${sdl}
    URL ${place}
    URL_HASH SHA256=${${sdl}_SHA256}
    DOWNLOAD_DIR ${VORLUMEN_SDL_CACHE}/sources
    DOWNLOAD_NAME ${${sdl}_ARCHIVE}
    DOWNLOAD_NO_PROGRESS ON
    PREFIX ${CMAKE_BINARY_DIR}/sdl-work/${sdl}
    INSTALL_DIR ${prefix}
    DEPENDS ${${sdl}_DEPENDS}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DCMAKE_INSTALL_LIBDIR=lib
      ${${sdl}_OPTIONS}
    EXCLUDE_FROM_ALL ON
    LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON
    LOG_MERGED_STDOUTERR ON LOG_OUTPUT_ON_FAILURE ON)
endforeach()

set(sdl2-2.32_PATH ${VORLUMEN_SDL_CACHE}/sdl2-2.32/lib)
set(sdl2-compat_PATH ${VORLUMEN_SDL_CACHE}/sdl2-compat/lib:${VORLUMEN_SDL_CACHE}/sdl3/lib)
# Both built by one test, side by side, at a lower priority than the tests
# running meanwhile, whose desktops must not starve: one build in the build
# folder at a time.
add_test(NAME sdl_versions.Build COMMAND nice -n 5 ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR}
  --target sdl2-2.32 sdl2-compat)
set_tests_properties(sdl_versions.Build PROPERTIES LABELS "sdl-versions;sdl2-2.32;sdl2-compat"
  FIXTURES_SETUP sdl_versions TIMEOUT 3600 COST 100)
foreach(run IN ITEMS sdl2-2.32 sdl2-compat)
  set(env ${tests_env} LD_LIBRARY_PATH=${${run}_PATH} VORLUMEN_TESTS_SDL=${${run}_VERSION})
  # The SDL the path gives is the one the run names, or nothing runs on it.
  vorlumen_add_gtests(vorlumen_tests NAME ${run}_sdl PREFIX ${run}/ FILTER SdlLoaded.*
    LABELS sdl-versions ${run} ENVIRONMENT ${env}
    PROPERTIES FIXTURES_REQUIRED sdl_versions FIXTURES_SETUP ${run})
  vorlumen_add_gtests(vorlumen_tests NAME ${run}_desktop PREFIX ${run}/ FILTER "${child_process_tests}-*.DISABLED_*"
    LABELS sdl-versions ${run} desktop ENVIRONMENT ${env} PROPERTIES FIXTURES_REQUIRED ${run} COST 20)
  vorlumen_add_shards(vorlumen_tests PREFIX ${run}/ SHARDS 4 EXCLUDE "${child_process_tests}"
    LABELS sdl-versions ${run} ENVIRONMENT ${env} FIXTURE ${run})
endforeach()
