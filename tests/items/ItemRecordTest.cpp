/*
 * Tests the fixed 256-byte item record. PackItemRecord lays fields out at set offsets, Save writes
 * a 4-byte length followed by the record, and LoadItem reads entries back. On load the item is
 * rebuilt from its stored id and every stored field is clamped to what that kind allows. Helpers
 * read and write 32-bit words at byte offsets so a test can damage one field of a packed record,
 * and AddEntry builds an entry the way Save does. LoadItem advances through the file one entry per
 * call. A short or wrongly sized entry makes it return false with a null item, and an unknown id
 * makes it return true with a null item.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <typeinfo>

#include "items/ItemCatalogue.h"
#include "items/ItemRecord.h"
#include "items/ItemTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace itemtest;

class ItemRecordTest : public ItemFixture {
protected:
  // memcpy reads an int32 at any byte offset without alignment concerns, in host byte order.
  static std::int32_t I32(const ItemRecord& r, int at) {
    std::int32_t v;
    std::memcpy(&v, r.Bytes + at, 4);
    return v;
  }
  static void PutI32(ItemRecord& r, int at, std::int32_t v) { std::memcpy(r.Bytes + at, &v, 4); }

  // A file holding the entry of each record in turn.
  static void AddEntry(MemoryFile& file, const ItemRecord& record) {
    // The uint32 length must equal ItemRecordSize, or LoadItem refuses the entry (see the
    // wrong-length test below).
    const std::uint32_t length = ItemRecordSize;
    file.Write(&length, 4, nullptr);
    file.Write(record.Bytes, ItemRecordSize, nullptr);
  }
  // Packs without a file, so loaded items can be compared with written ones byte for byte.
  static ItemRecord RecordOf(const CItem& item) {
    ItemRecord r;
    PackItemRecord(item, r);
    return r;
  }
  // A one-entry file. EXPECT rather than ASSERT lets a failed load return a null ItemPtr, which
  // callers check themselves.
  static ItemPtr Load(const ItemRecord& record) {
    MemoryFile file;
    AddEntry(file, record);
    CItem* item = nullptr;
    EXPECT_TRUE(LoadItem(file, item));
    return ItemPtr(item);
  }
};

TEST_F(ItemRecordTest, LaysTheFieldsOutAtTheirOffsetsAndZeroesTheRest) {
  // Every field gets a distinct value, so a field written at the wrong offset shows up as a wrong
  // word.
  ItemPtr item = Make(0x01C);  // base defence -5, two enchant slots
  item->SetPosition(5, 6);
  item->Spare1 = 11;
  item->Spare2 = 12;
  item->SetCount(1);
  item->SetIdentifyState(1);
  item->SetRefinement(-2);
  item->SetCondition(1);
  item->SetEquipped(true);
  item->Alpha = 200;
  item->Enchantments[0] = 0xA0A;
  item->Enchantments[1] = 0xA13;

  MemoryFile file;
  ASSERT_TRUE(item->Save(file));
  // 260 bytes are the 4-byte length plus the 256-byte record.
  ASSERT_EQ(file.Bytes.size(), 260u);
  EXPECT_EQ(file.Bytes[0], 0x00);
  EXPECT_EQ(file.Bytes[1], 0x01);  // 256, little-endian
  ItemRecord r;
  std::memcpy(r.Bytes, file.Bytes.data() + 4, ItemRecordSize);

  // Byte 0 holds 1 for this item, and the three bytes after it stay zero.
  EXPECT_EQ(r.Bytes[0], 1);
  // Offset 12 holds 24, the kind's base attack, although the test never set it. Offset 80 is the
  // third enchantment entry, -1 because this sword has two slots. Enchantments start at 72, four
  // bytes apart.
  const struct {
    int At;
    std::int32_t Value;
  } words[] = {{4, 0},  {8, 0x01C}, {12, 24}, {16, -5}, {20, 5},  {24, 6},  {28, 11}, {32, 12},
               {36, 1}, {40, 1},     {44, -2}, {48, 1},  {56, 200}, {64, 0}, {68, 0},  {72, 0xA0A},
               {76, 0xA13}, {80, -1}, {132, -1}, {136, -1}, {196, -1}};
  for (const auto& w : words) EXPECT_EQ(I32(r, w.At), w.Value) << "offset " << w.At;
  // The equipped flag (52) and the revealed flag (60) are single bytes, and the padding after each
  // stays zero.
  EXPECT_EQ(r.Bytes[52], 1);
  EXPECT_EQ(r.Bytes[60], 1);
  for (int at : {1, 2, 3, 53, 54, 55, 61, 62, 63}) EXPECT_EQ(r.Bytes[at], 0) << at;
  // The tail of the record from byte 200 onward is always written as zeros.
  for (int at = 200; at < 256; ++at) EXPECT_EQ(r.Bytes[at], 0) << at;
}

// Writes one entry per known kind into a single file, with field values derived from the id, then
// reads them all back in the same order.
TEST_F(ItemRecordTest, EveryKindComesBackAsItWasSaved) {
  const std::vector<ItemId> ids = AllItemIds();
  MemoryFile file;
  std::vector<ItemRecord> written;
  for (ItemId id : ids) {
    ItemPtr item = Make(id);
    // Capping the count at the stack limit keeps the load's clamping from changing it.
    item->SetCount(std::min(37, item->GetStackLimit()));
    item->SetIdentifyState(id % 2 ? 1 : 2);
    // id % 7 - 3 spans -3 to 3, so negative and positive refinements are both covered.
    item->SetRefinement(id % 7 - 3);
    item->SetCondition(id % 2);
    // Both coordinates stay within 0 to 39; the damaged-record test shows that 40 is clamped to
    // 39.
    item->SetPosition(id % 40, id / 40 % 40);
    item->SetEquipped(item->IsEquipment());
    item->SetRevealed(id % 3 != 0);
    item->Alpha = id % 256;
    item->Spare1 = id;
    item->Spare2 = -id;
    // Only real stones are used, taken from the 25 indices of GetMagicStoneIdAt, so no slot is
    // emptied on load.
    for (int i = 0; i < item->GetEnchantSlotCount(); ++i) item->Enchantments[i] = GetMagicStoneIdAt((id + i) % 25);
    if (item->GetCategory() == ItemCategoryWand) {
      item->ChargeCapacity = 7;
      item->ChargesUsed = 3;
    }
    ASSERT_TRUE(item->Save(file));
    written.push_back(RecordOf(*item));
  }

  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << std::hex << "id 0x" << ids[i]);
    CItem* loaded = nullptr;
    ASSERT_TRUE(LoadItem(file, loaded));
    ItemPtr item(loaded);
    ItemPtr fresh = Make(ids[i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(typeid(*item), typeid(*fresh));
    // Repacking the loaded item must give identical bytes, which shows that every stored field
    // survived.
    EXPECT_EQ(0, std::memcmp(RecordOf(*item).Bytes, written[i].Bytes, ItemRecordSize));
    // What the record does not hold comes from the kind.
    EXPECT_EQ(item->GetStackLimit(), fresh->GetStackLimit());
    EXPECT_EQ(item->GetEnchantSlotCount(), fresh->GetEnchantSlotCount());
    EXPECT_EQ(item->BaseShotPower, fresh->BaseShotPower);
    EXPECT_EQ(item->FloorFrames[0].SourceX, fresh->FloorFrames[0].SourceX);
  }
  // Every entry was consumed and nothing extra remained in the file.
  EXPECT_EQ(file.Position, file.Bytes.size());
}

// Capacity 7 with 3 used leaves 4 after loading, so the saved capacity wins over the kind's own
// default.
TEST_F(ItemRecordTest, AWandKeepsItsOwnCapacity) {
  ItemPtr wand = Make(0xB0B);
  wand->ChargeCapacity = 7;
  wand->ChargesUsed = 3;
  ItemPtr loaded = Load(RecordOf(*wand));
  EXPECT_EQ(loaded->GetChargesLeft(), 4);
}

TEST_F(ItemRecordTest, TrustsNoFieldOfADamagedRecord) {
  struct Case {
    const char* What;
    ItemId Id;
    std::function<void(ItemRecord&)> Damage;
    std::function<void(const CItem&)> Check;
  };
  auto stones = [](const CItem& item, ItemId a, ItemId b) {
    EXPECT_EQ(item.Enchantments[0], a);
    EXPECT_EQ(item.Enchantments[1], b);
    for (int i = 2; i < EnchantListSize; ++i) EXPECT_EQ(item.Enchantments[i], -1);
  };
  // Each row breaks one field. Counts clamp to between 1 and the stack limit: 0 and -7 become 1, 6
  // stones become 5, two weapons become 1, and INT_MAX arrows become 999. Identify state 3 becomes
  // 2. Refinement clamps to plus or minus 999 and alpha to 255. A gap before a stone closes up, a
  // stone id with no stone is dropped and the next stone moves up, and stones past the slot count
  // or in a slotless kind are cleared.
  const Case cases[] = {
      {"count 0", 0x800, [](ItemRecord& r) { PutI32(r, 36, 0); }, [](const CItem& i) { EXPECT_EQ(i.Count, 1); }},
      {"count -7", 0x800, [](ItemRecord& r) { PutI32(r, 36, -7); }, [](const CItem& i) { EXPECT_EQ(i.Count, 1); }},
      {"count past the stack", 0x800, [](ItemRecord& r) { PutI32(r, 36, 6); },
       [](const CItem& i) { EXPECT_EQ(i.Count, 5); }},
      {"a stack of weapons", 0x000, [](ItemRecord& r) { PutI32(r, 36, 2); },
       [](const CItem& i) { EXPECT_EQ(i.Count, 1); }},
      {"arrows", 0x200, [](ItemRecord& r) { PutI32(r, 36, INT_MAX); },
       [](const CItem& i) { EXPECT_EQ(i.Count, 999); }},
      {"category", 0x000, [](ItemRecord& r) { PutI32(r, 4, 5); },
       [](const CItem& i) { EXPECT_EQ(i.Category, ItemCategoryWeapon); }},
      {"base values", 0x01C, [](ItemRecord& r) { PutI32(r, 12, INT_MAX), PutI32(r, 16, INT_MIN); },
       [](const CItem& i) {
         // Base values come from the kind, so 24 and -5 return despite INT_MAX and INT_MIN.
         EXPECT_EQ(i.BaseAttack, 24);
         EXPECT_EQ(i.BaseDefence, -5);
       }},
      {"identify state 3", 0x600, [](ItemRecord& r) { PutI32(r, 40, 3); },
       [](const CItem& i) { EXPECT_EQ(i.IdentifyState, 2); }},
      {"refinement", 0x000, [](ItemRecord& r) { PutI32(r, 44, INT_MAX); },
       [](const CItem& i) { EXPECT_EQ(i.Refinement, 999); }},
      {"refinement low", 0x300, [](ItemRecord& r) { PutI32(r, 44, INT_MIN); },
       [](const CItem& i) { EXPECT_EQ(i.Refinement, -999); }},
      {"condition", 0x000, [](ItemRecord& r) { PutI32(r, 48, 7); }, [](const CItem& i) { EXPECT_EQ(i.Condition, 0); }},
      {"equipped material", 0x800, [](ItemRecord& r) { r.Bytes[52] = 1; },
       [](const CItem& i) { EXPECT_FALSE(i.IsEquipped()); }},
      {"equipped ring", 0x600, [](ItemRecord& r) { r.Bytes[52] = 9; },
       [](const CItem& i) { EXPECT_EQ(i.Equipped, 1); }},
      {"alpha", 0x000, [](ItemRecord& r) { PutI32(r, 56, 300); }, [](const CItem& i) { EXPECT_EQ(i.Alpha, 255); }},
      {"revealed", 0xC00, [](ItemRecord& r) { r.Bytes[60] = 5; }, [](const CItem& i) { EXPECT_EQ(i.Revealed, 1); }},
      {"stand-in flag", 0x000, [](ItemRecord& r) { r.Bytes[0] = 0; }, [](const CItem& i) { EXPECT_EQ(i.Active, 1); }},
      {"cell", 0x000, [](ItemRecord& r) { PutI32(r, 20, 40), PutI32(r, 24, -1); },
       [](const CItem& i) {
         // Coordinates clamp into the grid: 40 becomes 39 and -1 becomes 0.
         EXPECT_EQ(i.X, 39);
         EXPECT_EQ(i.Y, 0);
       }},
      {"charges past the capacity", 0xB00, [](ItemRecord& r) { PutI32(r, 64, 9), PutI32(r, 68, 7); },
       [](const CItem& i) { EXPECT_EQ(i.GetChargesLeft(), 0); }},
      {"negative capacity", 0xB00, [](ItemRecord& r) { PutI32(r, 64, -4), PutI32(r, 68, -3); },
       [](const CItem& i) {
         // A negative capacity becomes 0, and ChargesUsed is then held at or below it.
         EXPECT_EQ(i.ChargeCapacity, 0);
         EXPECT_EQ(i.ChargesUsed, 0);
       }},
      {"huge capacity", 0xB00, [](ItemRecord& r) { PutI32(r, 68, INT_MAX); },
       [](const CItem& i) { EXPECT_EQ(i.ChargeCapacity, 999); }},
      {"charges on a potion", 0x900, [](ItemRecord& r) { PutI32(r, 64, 3), PutI32(r, 68, 7); },
       [](const CItem& i) { EXPECT_EQ(i.GetChargesLeft(), 0); }},
      {"a gap before a stone", 0x000, [](ItemRecord& r) { PutI32(r, 72, -1), PutI32(r, 76, 0xA0D); },
       [&](const CItem& i) { stones(i, 0xA0D, -1); }},
      {"no such stone", 0x000, [](ItemRecord& r) { PutI32(r, 72, 0xA05), PutI32(r, 76, 0xA13); },
       [&](const CItem& i) { stones(i, 0xA13, -1); }},
      {"not stones", 0x000, [](ItemRecord& r) { PutI32(r, 72, 0x123), PutI32(r, 76, 0x800); },
       [&](const CItem& i) { stones(i, -1, -1); }},
      {"a stone past the slots", 0x000, [](ItemRecord& r) { PutI32(r, 80, 0xA00); },
       [&](const CItem& i) { stones(i, -1, -1); }},
      {"a stone in an item without slots", 0x0B8, [](ItemRecord& r) { PutI32(r, 72, 0xA00); },
       [&](const CItem& i) { stones(i, -1, -1); }},
      {"spare ids", 0x200, [](ItemRecord& r) { PutI32(r, 136, 0x200); },
       [](const CItem& i) { EXPECT_EQ(i.SpareIds[0], -1); }},
  };
  // Each case starts from a freshly packed record of an untouched item, so only the one damaged
  // field differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ItemPtr item = Make(c.Id);
    ItemRecord r = RecordOf(*item);
    c.Damage(r);
    ItemPtr loaded = Load(r);
    ASSERT_NE(loaded, nullptr);
    c.Check(*loaded);
  }
}

TEST_F(ItemRecordTest, AnEntryCutShortOrOfAnotherLengthFailsTheLoad) {
  MemoryFile whole;
  ASSERT_TRUE(Make(0x103)->Save(whole));
  for (std::size_t n = 0; n < whole.Bytes.size(); ++n) {
    MemoryFile cut;
    cut.Bytes.assign(whole.Bytes.begin(), whole.Bytes.begin() + n);
    // The pointer starts non-null and is never dereferenced, so the test can see LoadItem clear it
    // on failure.
    CItem* item = reinterpret_cast<CItem*>(1);
    EXPECT_FALSE(LoadItem(cut, item)) << n;
    EXPECT_EQ(item, nullptr) << n;
  }
  // Lengths other than 256 fail even when the padding below supplies more than enough bytes.
  for (std::uint32_t length : {0u, 255u, 257u, 0xFFFFFFFFu}) {
    MemoryFile other;
    other.Bytes = whole.Bytes;
    std::memcpy(other.Bytes.data(), &length, 4);
    other.Bytes.resize(4 + 512, 0);
    CItem* item = nullptr;
    EXPECT_FALSE(LoadItem(other, item)) << length;
    EXPECT_EQ(item, nullptr);
  }
}

// An unknown id returns true with a null item, having moved past that entry, so the next call
// reads the 0x901 entry.
TEST_F(ItemRecordTest, AnEntryOfAnUnknownIdIsSkippedAndTheNextOneRead) {
  MemoryFile file;
  ItemRecord unknown = RecordOf(*Make(0x900));
  // 0xA05 is no known kind, as the "no such stone" case also shows.
  PutI32(unknown, 8, 0xA05);
  AddEntry(file, unknown);
  AddEntry(file, RecordOf(*Make(0x901)));
  CItem* item = nullptr;
  EXPECT_TRUE(LoadItem(file, item));
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(LoadItem(file, item));
  ItemPtr next(item);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetId(), 0x901);
}

TEST_F(ItemRecordTest, SaveReportsAFailedWrite) {
  MemoryFile file;
  file.FailWrites = true;
  EXPECT_FALSE(Make(0x000)->Save(file));
}

// Whatever bytes a record holds, the item read from it is one the game can use.
TEST_F(ItemRecordTest, RandomRecordsAlwaysGiveUsableItems) {
  const std::vector<ItemId> ids = AllItemIds();
  // A fixed seed keeps the 3000 rounds reproducible.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    ItemRecord r;
    for (std::uint8_t& b : r.Bytes) b = static_cast<std::uint8_t>(rng());
    // The id is forced to a real kind so that the load builds an item instead of skipping the
    // entry.
    const ItemId id = ids[rng() % ids.size()];
    PutI32(r, 8, id);
    if (round % 2) {  // half the time plausible stone ids, to reach the slot rules
      // Ids from 0x9FE to 0xA1B reach just below and above the stone ids, mixing real stones with
      // ids that are not stones.
      for (int i = 0; i < 4; ++i) PutI32(r, 72 + 4 * i, static_cast<std::int32_t>(0x9FE + rng() % 30));
    }
    ItemPtr item = Load(r);
    ItemPtr fresh = Make(id);
    SCOPED_TRACE(::testing::Message() << "round " << round << std::hex << " id 0x" << id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCategory(), fresh->GetCategory());
    EXPECT_GE(item->GetCount(), 1);
    EXPECT_LE(item->GetCount(), item->GetStackLimit());
    EXPECT_GE(item->ChargesUsed, 0);
    EXPECT_LE(item->ChargesUsed, item->ChargeCapacity);
    EXPECT_LE(item->ChargeCapacity, 999);
    // Only equipment may stay equipped after loading.
    if (!item->IsEquipment()) {
      EXPECT_FALSE(item->IsEquipped());
    }
    const int slots = item->GetEnchantSlotCount();
    bool gap = false;
    // Stones must be packed at the front, lie within the kind's slot count and all be real stones.
    for (int i = 0; i < EnchantListSize; ++i) {
      const ItemId stone = item->GetEnchantmentAt(i);
      if (stone == -1) {
        gap = true;
        continue;
      }
      EXPECT_FALSE(gap) << "stone after an empty slot";
      EXPECT_LT(i, slots);
      EXPECT_TRUE(IsMagicStoneId(stone));
    }
    // Rendering both texts must work on any loaded item; the results themselves are not checked.
    char text[ItemTextSize];
    item->GetStatusText(text, sizeof text);
    item->GetNameWithCount(text, sizeof text);
  }
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
