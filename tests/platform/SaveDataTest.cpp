/*
 * Checks how CSaveData writes its SaveBlock to the "save" file, and how CSaveData and
 * LoadIdentifyTable read files back. Each test runs in its own TempGameFolder. The Written helper
 * creates the save through CSaveFile, has the block save itself, and closes the file before
 * reading the raw bytes back, since SaveFileTest shows the old file stays in place until the
 * close. The tests compare whole 8192-byte images built by hand, and they cut files one byte at a
 * time to show that a short read loads nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "items/IdentifyTable.h"
#include "platform/CSaveData.h"
#include "platform/CSaveFile.h"
#include "platform/SaveTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

class SaveData : public ::testing::Test {
protected:
  // The EXPECTs record failures without stopping, so the helper still returns whatever bytes the
  // file holds.
  Bytes Written(CSaveData& data) {
    EXPECT_TRUE(file.CreateSave());
    EXPECT_TRUE(data.Save(file));
    EXPECT_TRUE(file.Close());
    return ReadBytes(folder.File("save"));
  }
  TempGameFolder folder;
  CSaveFile file;
};

TEST_F(SaveData, ANewBlockIsWrittenAsItsDefaultsAndNothingElse) {
  CSaveData data;
  const Bytes bytes = Written(data);
  // A fresh block sets four fields and leaves every other byte zero, stored little-endian as
  // PutU32At writes them: BgmVolume 80 puts byte 80 at offset 72 and zeros at 73 to 75.
  ASSERT_EQ(bytes.size(), 8192u);
  Bytes expected(8192, 0);
  PutU32At(expected, 72, 80);  // BgmVolume
  PutU32At(expected, 76, 80);  // SeVolume
  PutU32At(expected, 84, 1);   // AutoAttack
  PutU32At(expected, 196, 2);  // WindowScale: x3
  EXPECT_EQ(bytes, expected);
}

TEST_F(SaveData, EveryFieldLandsAtItsOffset) {
  CSaveData data;
  // Zeroing first keeps defaults out of the image. Each field then gets its own byte mark across
  // its whole width, so a misplaced or mis-sized field shows up as a wrong byte at a known place.
  std::memset(&data.Block, 0, sizeof data.Block);
  SaveBlock& b = data.Block;
  b.Captured = 0x01010101;
  // One element of each array (7, 87, 6) pins its base and element width together: element 7 of
  // 4-byte elements at offset 40 puts the array's start at 12.
  b.DungeonClearedFlags[7] = 0x02020202;
  b.GameInProgress = 0x03;
  b.DungeonIndex = 0x04040404;
  b.FloorNumber = 0x05050505;
  b.CharacterCount = 0x06060606;
  b.ItemCount = 0x07070707;
  b.BgmVolume = 0x08080808;
  b.SeVolume = 0x09090909;
  b.ControlType = 0x0A0A0A0A;
  b.AutoAttack = 0x0B0B0B0B;
  b.Language = 0x0C0C0C0C;
  b.GameSpeed = 0x0D0D0D0D;
  b.SelectedClass = 0x0E0E0E0E;
  b.ClearedWithClass[87] = 0x0F;
  b.Fullscreen = 0x10;
  b.WindowScale = 0x11111111;
  b.DungeonOpenNoticeShown[6] = 0x12;
  b.PlayTime = 0x13131313;
  b.TurnCount = 0x14141414;
  const Bytes bytes = Written(data);
  ASSERT_EQ(bytes.size(), 8192u);

  struct Field {
    std::size_t Offset, Size;
    unsigned char Mark;
  };
  // Gaps between the listed ranges, such as 53 to 55 after the one-byte GameInProgress, must come
  // out zero.
  const Field fields[] = {
      {4, 4, 0x01},   {40, 4, 0x02},  {52, 1, 0x03},  {56, 4, 0x04},  {60, 4, 0x05},
      {64, 4, 0x06},  {68, 4, 0x07},  {72, 4, 0x08},  {76, 4, 0x09},  {80, 4, 0x0A},
      {84, 4, 0x0B},  {88, 4, 0x0C},  {96, 4, 0x0D},  {100, 4, 0x0E}, {191, 1, 0x0F},
      {192, 1, 0x10}, {196, 4, 0x11}, {207, 1, 0x12}, {212, 4, 0x13}, {216, 4, 0x14},
  };
  Bytes expected(8192, 0);
  for (const Field& f : fields) std::memset(&expected[f.Offset], f.Mark, f.Size);
  EXPECT_EQ(bytes, expected);
}

TEST_F(SaveData, ABlockCutAtAnyLengthLoadsNothing) {
  CSaveData stored;
  // Filling with 0x5C makes every byte differ from a default block, so any partial load shows in
  // the memcmp.
  std::memset(&stored.Block, 0x5C, sizeof stored.Block);
  const Bytes full = Written(stored);
  const CSaveData defaults;
  // The condition tests and then decrements, so lengths run from 8191 down to 0. Every one must
  // fail and leave the block equal to a freshly built one.
  for (std::size_t length = 8192; length-- > 0;) {
    ASSERT_EQ(truncate(folder.File("save").c_str(), static_cast<off_t>(length)), 0);
    CSaveData data;
    ASSERT_TRUE(file.OpenSaveRead());
    EXPECT_FALSE(data.Load(file)) << length;
    file.Close();
    ASSERT_EQ(std::memcmp(&data.Block, &defaults.Block, sizeof(SaveBlock)), 0) << length;
  }
  // The whole block, and a longer file, load.
  Bytes longer = full;
  longer.push_back(1);
  WriteBytes(folder.File("save"), longer);
  CSaveData data;
  ASSERT_TRUE(file.OpenSaveRead());
  EXPECT_TRUE(data.Load(file));
  file.Close();
  EXPECT_EQ(std::memcmp(&data.Block, &stored.Block, sizeof(SaveBlock)), 0);
}

TEST_F(SaveData, AnIdentifyFileCutAtAnyLengthChangesNoKind) {
  Bytes full(IdentifyTableSize);
  // The multiply wraps modulo 256, giving a varied pattern that stands apart from the zeroed
  // table.
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<unsigned char>(i * 7 + 1);
  WriteBytes(folder.File("identify"), full);
  // The table is global, so it is zeroed here and again at the end, keeping later tests
  // independent of this one.
  std::memset(IdentifyTable, 0, sizeof IdentifyTable);
  for (std::size_t length = full.size(); length-- > 0;) {
    ASSERT_EQ(truncate(folder.File("identify").c_str(), static_cast<off_t>(length)), 0);
    ASSERT_TRUE(file.OpenIdentifyRead());
    EXPECT_FALSE(LoadIdentifyTable(file));
    file.Close();
    ASSERT_EQ(std::count(IdentifyTable, IdentifyTable + IdentifyTableSize, 0), IdentifyTableSize) << length;
  }
  WriteBytes(folder.File("identify"), full);
  ASSERT_TRUE(file.OpenIdentifyRead());
  EXPECT_TRUE(LoadIdentifyTable(file));
  file.Close();
  EXPECT_EQ(Bytes(IdentifyTable, IdentifyTable + IdentifyTableSize), full);
  std::memset(IdentifyTable, 0, sizeof IdentifyTable);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
