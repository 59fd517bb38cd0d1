// The SDL the tests run on is the one their run names (VORLUMEN_TESTS_SDL,
// major.minor.patch), else the one they were built against: a library path
// that gave another would run every test of the run on it, unseen. Each run
// on another SDL starts with this test, and runs nothing where it fails.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace { namespace VORLUMEN_UNIT {

namespace {

std::string Dotted(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

TEST(SdlLoaded, IsTheOneTheRunNames) {
  SDL_version loaded;
  SDL_GetVersion(&loaded);
  const char* named = std::getenv("VORLUMEN_TESTS_SDL");
  const std::string want = named ? named : Dotted(SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL);
  EXPECT_EQ(Dotted(loaded.major, loaded.minor, loaded.patch), want)
      << (named ? "VORLUMEN_TESTS_SDL names " : "the tests were built against ") << want;
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
