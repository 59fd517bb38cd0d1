/*
 * Checks that CInstanceLock lets only one holder own a folder at a time. The fixture makes a fresh
 * folder under /tmp with mkdtemp, and MakeDir builds nested folders inside it, recording only the
 * ones it really creates. TearDown removes those deepest first and then the root. One test shows
 * that a second lock on the same folder fails, however the path is spelled, until the first is
 * released. The other shows that two long paths differing only in their last part lock apart.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "system/SysInstance.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// A folder tree of its own under /tmp, removed again at the end.
class InstanceLock : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/vorlumen-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    // Reverse order removes children before their parents, because rmdir only removes empty
    // folders.
    for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
    rmdir(root.c_str());
  }
  std::string MakeDir(const std::string& relative) {
    std::string path = root;
    std::size_t from = 0;
    // Walks the parts between slashes, and `<=` lets the last part through. For "a/b": from 0
    // gives "a", from 2 finds no slash and gives "b", and from 4 passes the size of 3, so the loop
    // stops.
    while (from <= relative.size()) {
      const std::size_t slash = relative.find('/', from);
      const std::size_t end = slash == std::string::npos ? relative.size() : slash;
      path += "/" + relative.substr(from, end - from);
      // A part that already exists fails mkdir and is not recorded, so a shared prefix is removed
      // only once.
      if (mkdir(path.c_str(), 0755) == 0) made.push_back(path);
      from = end + 1;
    }
    return path;
  }
  std::string root;
  std::vector<std::string> made;
};

TEST_F(InstanceLock, OneCopyPerFolderAndTheLockGoesWithItsHolder) {
  const std::string dir = MakeDir("game");
  CInstanceLock first, second;
  ASSERT_TRUE(first.Acquire(dir));
  EXPECT_FALSE(second.Acquire(dir));
  EXPECT_FALSE(second.Acquire(dir + "/"));            // the same folder spelled otherwise
  EXPECT_FALSE(second.Acquire(dir + "/../game"));
  first.Release();
  EXPECT_TRUE(second.Acquire(dir));
}

TEST_F(InstanceLock, LongFoldersThatDifferOnlyAtTheEndDoNotCollide) {
  // Both paths run far past what a socket address holds.
  const std::string shared =
      "a-rather-long-folder-name-for-games/another-long-folder-name-inside-it/"
      "and-one-more-to-be-sure-it-is-long";
  const std::string one = MakeDir(shared + "/copy-1");
  const std::string two = MakeDir(shared + "/copy-2");
  // The root under /tmp counts too, so this check shows the fixture really reaches past 120
  // characters.
  ASSERT_GT(one.size(), 120u);
  CInstanceLock first, second, again;
  ASSERT_TRUE(first.Acquire(one));
  EXPECT_TRUE(second.Acquire(two));
  EXPECT_FALSE(again.Acquire(one));
  EXPECT_FALSE(again.Acquire(two));
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
