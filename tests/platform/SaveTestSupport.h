/*
 * Tests use these helpers to work against raw files. TempGameFolder makes a unique directory under
 * /tmp and points the game folder at it while the object lives. Its destructor deletes the tree
 * and restores the folder that was set before. The tests then inspect and plant bytes directly
 * with ReadBytes, WriteBytes and the little-endian U32At and PutU32At.
 */
#pragma once
// A game folder of its own for each test, and raw file helpers.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CSaveData.h"
#include "system/SysFolders.h"

using Bytes = std::vector<unsigned char>;

// Fields of "save" that tests read or blank by place: the settings block is
// the file's first bytes.
constexpr std::size_t GameInProgressAt = offsetof(SaveBlock, GameInProgress);
constexpr std::size_t DungeonIndexAt = offsetof(SaveBlock, DungeonIndex);
constexpr std::size_t FloorNumberAt = offsetof(SaveBlock, FloorNumber);
constexpr std::size_t LanguageAt = offsetof(SaveBlock, Language);
constexpr std::size_t FullscreenAt = offsetof(SaveBlock, Fullscreen);
constexpr std::size_t WindowScaleAt = offsetof(SaveBlock, WindowScale);

class TempGameFolder {
public:
  // Previous is read before SysSetGameFolder so the destructor can restore it. mkdtemp rewrites
  // the XXXXXX in place, which is why pattern is a writable array; if it fails, Path stays empty.
  TempGameFolder() : Previous(SysGameFolder()) {
    char pattern[] = "/tmp/vorlumen-save-XXXXXX";
    if (const char* made = mkdtemp(pattern)) Path = made;
    SysSetGameFolder(Path);
  }
  ~TempGameFolder() {
    // Owner permissions are restored first, in case a test removed them, so the tree can be listed
    // and deleted.
    chmod(Path.c_str(), 0700);
    RemoveTree(Path);
    SysSetGameFolder(Previous);
  }
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  std::string File(const std::string& name) const { return Path + "/" + name; }

  // Entries come in readdir order, which is unspecified, so only one-entry listings compare
  // reliably.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* d = opendir(Path.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(d);
    }
    return names;
  }

  std::string Path;

private:
  // Removes the tree depth-first. lstat is used so a symlink to a directory is unlinked rather
  // than followed; files and FIFOs are unlinked, then the emptied directory is removed.
  static void RemoveTree(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
          RemoveTree(path);
        else
          unlink(path.c_str());
      }
      closedir(d);
    }
    rmdir(dir.c_str());
  }
  std::string Previous;
};

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields no characters, so the result is an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  // The trunc flag replaces any old content, and failures are not reported.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A file too short (a save the game never wrote) throws, which fails the
// test rather than crash the test process.
inline std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
  // Little-endian: the bytes 0x50, 0, 0, 0 read as 80.
  return static_cast<std::uint32_t>(bytes.at(offset)) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
         static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 | static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

inline void PutU32At(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  // Uses unchecked indexing, unlike U32At, so offset + 3 must lie inside bytes.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}
