// The floor's 65536-byte save image and the copy of one floor into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "app/CGameMain.h"
#include "characters/CCharacter.h"
#include "floors/FloorImage.h"
#include "floors/FloorTestSupport.h"
#include "floors/StageFloors.h"
#include "items/CItem.h"
#include "platform/SaveTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using Image = std::vector<std::uint8_t>;

// A save file held in memory: reads give what was put in, and no more.
class MemoryFile : public CSaveFile {
public:
  // The image starts at Position 0, so the first Read returns the bytes from the beginning.
  explicit MemoryFile(Image bytes = {}) : Data(std::move(bytes)) {}
  // Copies whatever remains from Position, at most count bytes, and moves Position on by that
  // many. It succeeds only when the whole count arrived, so a cut block makes the load fail. For
  // example, with 10 bytes left and count 16, done is set to 10 and the result is false.
  bool Read(void* buffer, std::uint32_t count, std::uint32_t* done) override {
    const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(count, Data.size() - Position));
    if (n > 0) std::memcpy(buffer, Data.data() + Position, n);
    Position += n;
    if (done) *done = n;
    return n == count;
  }
  // Appends at the end whatever Position is, and always reports the full count as written.
  bool Write(const void* buffer, std::uint32_t count, std::uint32_t* done) override {
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    Data.insert(Data.end(), p, p + count);
    if (done) *done = count;
    return true;
  }
  Image Data;
  std::size_t Position = 0;
};

// Uses memcpy rather than a cast, so any byte offset works whether or not it is aligned; the byte
// order is the host's.
std::int32_t I32At(const Image& image, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, image.data() + at, 4);
  return v;
}

// Counterpart of I32At: overwrites the 4 bytes at a byte offset, so a test can change one header
// or grid field of a packed image.
void PutI32(Image& image, std::size_t at, std::int32_t v) { std::memcpy(image.data() + at, &v, 4); }

// Packs into a buffer of the full image size that starts zeroed, so bytes that PackFloorImage does
// not write read back as zero.
Image Pack(const CStageData& floor) {
  Image image(FloorImageSize, 0);
  PackFloorImage(image.data(), floor);
  return image;
}

// The length word, then the image.
Image Block(const Image& image, std::uint32_t length = FloorImageSize) {
  // The length is a separate argument, so a test can write a header that disagrees with the bytes
  // behind it.
  Image block(4 + image.size());
  std::memcpy(block.data(), &length, 4);
  std::copy(image.begin(), image.end(), block.begin() + 4);
  return block;
}

// Reads the block from its start. A null result means LoadSavedFloor refused the block; otherwise
// the unique_ptr takes the returned floor.
std::unique_ptr<CStageData> Load(const Image& block) {
  MemoryFile file(block);
  return std::unique_ptr<CStageData>(LoadSavedFloor(file));
}

class FloorImage : public ::testing::Test {
protected:
  // Each grid gets a repeating pattern, so any cell's value can be worked out from its index.
  // Terrain is i%8, visible is i%3, and explored is 2 on multiples of 5 and i%2 elsewhere.
  void SetUp() override {
    floor.StageId = 105;
    floor.AreaId = 302;
    for (int i = 0; i < StageCellCount; ++i) {
      floor.terrain[i] = static_cast<TerrainCode>(i % 8);
      floor.visible[i] = static_cast<std::uint8_t>(i % 3);
      floor.explored[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 2 : i % 2);
    }
    floor.CameraX = 12;
    floor.CameraY = 30;
    floor.PrevCameraX = 11;
    floor.PrevCameraY = 31;
    floor.ScrollCounter = 3;
    floor.TurnCounter = 777;
    floor.BgmTrack = 7;
    floor.BgmResourceId = 10007;
    floor.LightMode = 2;
    for (int i = 0; i < StageEventFlagCount; ++i) floor.EventFlags[i] = static_cast<std::uint8_t>(i * 7);
    // Exactly one item and one character are placed, so each occupancy grid should be non-zero in
    // one cell only.
    floor.itemAt[CellIndex(3, 4)] = new CItem;
    floor.characterAt[CellIndex(5, 6)] = &standing;
  }

  // Declared before floor, so floor is destroyed first while the character its grid points at
  // still exists.
  CCharacter standing;
  CStageData floor;
};

TEST_F(FloorImage, LayoutOfTheImage) {
  const Image image = Pack(floor);
  // Terrain comes first, 4 bytes per cell: the cell at CellIndex(2,9) holds its own index mod 8.
  EXPECT_EQ(I32At(image, 4 * CellIndex(2, 9)), static_cast<std::int32_t>(CellIndex(2, 9) % 8));
  // Visible flags start at 19200, one byte per cell: cell 77 holds 77%3 = 2.
  EXPECT_EQ(image[19200 + 77], 77 % 3);
  // Explored flags start at 20800; 75 is a multiple of 5, so that cell holds 2.
  EXPECT_EQ(image[20800 + 75], 2);
  // Header ints from 22400 on, 4 bytes apart: stage, area, a width and height of 40, camera,
  // previous camera, scroll, turn, music track, music resource and light mode.
  const std::pair<std::size_t, std::int32_t> fields[] = {
      {22400, 105}, {22404, 302}, {22408, 40}, {22412, 40}, {22416, 12},    {22420, 30}, {22424, 11},
      {22428, 31},  {22432, 3},   {22436, 777}, {22440, 7}, {22444, 10007}, {22448, 2},
  };
  for (auto [at, value] : fields) EXPECT_EQ(I32At(image, at), value) << "at " << at;
  // Event flags start at 22452, one byte each: 254*7 = 1778, which is 242 once reduced mod 256.
  EXPECT_EQ(image[22452 + 254], static_cast<std::uint8_t>(254 * 7));
  // 22707 - 22452 = 255 flag bytes; everything after them is zero.
  EXPECT_TRUE(std::all_of(image.begin() + 22707, image.end(), [](std::uint8_t b) { return b == 0; }));
  // The occupancy grids are non-zero exactly where someone stands or something lies.
  for (int i = 0; i < StageCellCount; ++i) {
    // Character pointers fill 6400 to 12799 and item pointers fill 12800 to 19199, one int per
    // cell.
    EXPECT_EQ(I32At(image, 6400 + 4 * i) != 0, i == CellIndex(5, 6)) << i;
    EXPECT_EQ(I32At(image, 12800 + 4 * i) != 0, i == CellIndex(3, 4)) << i;
  }
}

TEST_F(FloorImage, ReadBackByteForByteWithNoOneOnIt) {
  Image expected = Pack(floor);
  // A loaded floor carries no one standing and nothing lying, so both occupancy grids, 6400 to
  // 19199, are zeroed in the expected image.
  std::fill(expected.begin() + 6400, expected.begin() + 19200, 0);
  const auto loaded = Load(Block(Pack(floor)));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Pack(*loaded), expected);
  for (int i = 0; i < StageCellCount; ++i) {
    ASSERT_EQ(loaded->characterAt[i], nullptr);
    ASSERT_EQ(loaded->itemAt[i], nullptr);
  }
  EXPECT_EQ(loaded->ReadyToDraw, 0) << "the caller loads the area";
}

TEST_F(FloorImage, SaveWritesTheLengthWordAndTheImage) {
  // The game's own save file is created, written by Save and closed before its bytes are read back
  // from the test folder.
  TempGameFolder folder;
  CSaveFile& file = GetGameMain()->SaveFile;
  ASSERT_TRUE(file.Create("floor"));
  EXPECT_TRUE(floor.Save());
  ASSERT_TRUE(file.Close());
  std::ifstream in(folder.File("floor"), std::ios::binary);
  const Image written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file holds exactly the length word followed by the packed image, with nothing before or
  // after.
  EXPECT_EQ(written, Block(Pack(floor)));
}

// One 4-byte overwrite: the byte offset, the int to store there and a label for the trace.
struct Damage {
  std::size_t At;
  std::int32_t Value;
  const char* What;
};

TEST_F(FloorImage, ADamagedImageBuildsNoFloor) {
  // Each entry sets one field just outside its accepted range. The next test loads the values just
  // inside, e.g. terrain 7 loads but 8 does not, and camera x 39 loads but 40 does not.
  const Damage damages[] = {
      {4 * 100, 8, "terrain 8"},
      {4 * 1599, -1, "terrain -1"},
      {22408, 39, "width"},
      {22412, 41, "height"},
      {22416, 40, "camera x"},
      {22420, -1, "camera y"},
      {22424, -1, "previous camera x"},
      {22428, 40, "previous camera y"},
      {22432, 9, "scroll counter 9"},
      {22432, -1, "scroll counter -1"},
      {22436, -1, "turn counter -1"},
      {22436, std::numeric_limits<std::int32_t>::min(), "turn counter at its bottom"},
      {22440, 19, "music 19"},
      {22440, -2, "music -2"},
      {22400, 800, "the random gallery request"},
      {22400, 999, "a stage id no floor has"},
      {22400, -1, "a negative stage id"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.What);
    // A fresh image for each case, so only one field is wrong at a time.
    Image image = Pack(floor);
    PutI32(image, d.At, d.Value);
    EXPECT_EQ(Load(Block(image)), nullptr);
  }
}

TEST_F(FloorImage, TheEdgesOfEachRangeLoad) {
  const Damage edges[] = {
      {4 * 100, 7, "terrain 7"}, {22416, 39, "camera x 39"}, {22420, 0, "camera y 0"},
      {22432, 0, "scroll 0"},    {22432, 8, "scroll 8"},     {22440, -1, "no music"},
      {22440, 18, "music 18"},   {22400, 0, "stage 0"},      {22400, 709, "the last generated cave floor"},
      {22436, 0, "turn 0"},      {22436, std::numeric_limits<std::int32_t>::max(), "turn counter at its top"},
  };
  for (const Damage& e : edges) {
    SCOPED_TRACE(e.What);
    Image image = Pack(floor);
    PutI32(image, e.At, e.Value);
    const auto loaded = Load(Block(image));
    ASSERT_NE(loaded, nullptr);
    // Only the first byte at the changed offset is compared. It shows the edge value was kept as
    // written, not clamped.
    EXPECT_EQ(Pack(*loaded)[e.At], image[e.At]);
  }
  // A saved floor comes back as its own class, not as a new choice.
  const auto lab = Load(Block([&] {
    Image image = Pack(floor);
    PutI32(image, 22400, 612);
    return image;
  }()));
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(lab->StageId, 612);
  EXPECT_NE(dynamic_cast<CStageDataLevel6_13*>(lab.get()), nullptr);
  // The tutorial, a gallery area and the hand-made floors come back as the
  // same floors, never as a new draw.
  for (std::int32_t special : {500, 812, 817, 6, 636}) {
    Image image = Pack(floor);
    PutI32(image, 22400, special);
    const auto loaded = Load(Block(image));
    ASSERT_NE(loaded, nullptr) << special;
    EXPECT_EQ(loaded->StageId, special);
  }
}

TEST_F(FloorImage, AWrongLengthOrAShortFileBuildsNoFloor) {
  const Image image = Pack(floor);
  // Every length except 65536 is refused, even when that many bytes follow. The block is padded to
  // the claimed length, capped at 70000 bytes.
  for (std::uint32_t length : {0u, 65535u, 65537u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    Image block = Block(image, length);
    block.resize(4 + std::min<std::size_t>(length, 70000), 0);
    EXPECT_EQ(Load(block), nullptr);
  }
  const Image whole = Block(image);
  // The cuts fall inside the length word (0, 2), right after it (4), one image byte in (5),
  // mid-header (22404) and one byte short of the 65540-byte whole (65539).
  for (std::size_t cut : {0, 2, 4, 5, 22404, 65539}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Load(Image(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))), nullptr);
  }
  // The uncut block loads, so each failure above comes from its cut alone.
  ASSERT_NE(Load(whole), nullptr);
}

TEST_F(FloorImage, ACopyTakesTheStateAndTheItemsMove) {
  CStageData copy;
  CItem* old = new CItem;
  copy.itemAt[CellIndex(1, 1)] = old;  // deleted by the copy, not leaked
  CItem* moving = floor.itemAt[CellIndex(3, 4)];
  // CopyFrom deletes the items the destination held and takes the source's items, leaving those
  // source cells null. The character pointer is carried across as well.
  copy.CopyFrom(floor);
  EXPECT_EQ(copy.itemAt[CellIndex(3, 4)], moving);
  EXPECT_EQ(copy.itemAt[CellIndex(1, 1)], nullptr);
  EXPECT_EQ(floor.itemAt[CellIndex(3, 4)], nullptr) << "never two floors owning one item";
  EXPECT_EQ(copy.characterAt[CellIndex(5, 6)], &standing);
  // Everything else of the image is the same.
  Image source = Pack(floor), copied = Pack(copy);
  // The item grid, 12800 to 19199, differs because the source lost its item, so it is blanked in
  // both. Every other byte, the character grid included, must match.
  std::fill(source.begin() + 12800, source.begin() + 19200, 0);
  std::fill(copied.begin() + 12800, copied.begin() + 19200, 0);
  EXPECT_EQ(copied, source);

  copy.CopyFrom(copy);  // onto itself: nothing lost
  // A copy onto itself must not delete the items it is taking, so the moved item is still there.
  EXPECT_EQ(copy.itemAt[CellIndex(3, 4)], moving);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
